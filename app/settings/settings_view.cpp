#include "app/settings/settings_view.h"

#include "app/account/billing_model.h"
#include "app/account/plan_picker_sheet.h"
#include "app/settings/settings_catalogue.h"
#include "app/settings/settings_page_views.h"
#include "app/settings/settings_search.h"
#include "app/settings/settings_sidebar.h"
#include "app/shell/app_environment.h"
#include "app/shell/billing_inputs.h"
#include "app/shell/help_url.h"
#include "app/shell/sheet.h"
#include "app/shell/window_commands.h"
#include "ui/design/appearance.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/sidebar_item.h"
#include "ui/design/text_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ondrila {

namespace {

QString addressWithoutScheme(const QUrl& url)
{
    return url.toString(QUrl::RemoveScheme).remove(0, 2); // the "//" before the host
}

} // namespace

SettingsView::SettingsView(AppEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_column(new QScrollArea)
{
    setFixedSize(fixedSize);
    m_sidebar = new SettingsSidebar(
        environment.settingsPage(), addressWithoutScheme(helpURL(environment.config())),
        {.select = [this](SettingsPage page) { m_environment.setSettingsPage(page); },
         .queryChanged =
             [this](const QString& query) {
                 m_environment.setSettingsPage(pageFollowingQuery(m_environment.settingsPage(), query));
             },
         .close = [this] { m_environment.setShowsSettings(false); },
         .openHelp = [this] { openHelp(m_environment); }});

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebar);
    row->addSpacing(hairline);
    row->addWidget(m_column, 1);
    m_column->setFrameShape(QFrame::NoFrame);
    m_column->setWidgetResizable(true);
    m_column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->setAutoFillBackground(false);
    m_column->viewport()->setAutoFillBackground(false);

    connect(&environment, &AppEnvironment::settingsPageChanged, this, [this] {
        m_sidebar->setSelection(m_environment.settingsPage());
        showPage();
    });
    followBillingInputs(environment, this, [this] { followPicker(); });
    showPage();
}

SettingsView::~SettingsView() = default;

QWidget* SettingsView::planPicker() const
{
    return m_picker ? m_picker->dialog() : nullptr;
}

void SettingsView::showPage()
{
    const SettingsPage page = m_environment.settingsPage();
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* centring = new QHBoxLayout(content);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget;
    inner->setMaximumWidth(columnMaximumWidth);
    centring->addStretch(1);
    centring->addWidget(inner, columnMaximumWidth); // takes the width first, up to its maximum
    centring->addStretch(1);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(columnSideInset, columnTopInset, columnSideInset, columnBottomInset);
    column->setSpacing(titleSpacing);
    m_title = new TextLabel({.text = TextStyle::title2, .weight = QFont::Medium}, SettingsCatalogue::title(page));
    QFont font = m_title->font();
    font.setPixelSize(titlePixelSize);
    m_title->setFont(font);
    m_title->setAccessibleName(m_title->text());
    column->addWidget(m_title);
    m_page = makeSettingsPage(page, m_environment);
    if (m_page)
        column->addWidget(m_page);
    column->addStretch(1);

    // The old page goes later: one of its own buttons may be what switched the page.
    if (QWidget* old = m_column->takeWidget())
        old->deleteLater();
    m_column->setWidget(content);
    content->setAutoFillBackground(false); // the sheet paints the page's surface
    m_column->verticalScrollBar()->setValue(0);
}

void SettingsView::followPicker()
{
    if (!m_picker) {
        if (!isVisible())
            return;
        m_picker = new Sheet(
            *window(), QStringLiteral("Plans"),
            [this]() -> QWidget* { return new PlanPickerSheet(m_environment.billing(), m_environment.auth()); },
            [this] { billingInputs(m_environment).closePicker(); }, this);
    }
    m_picker->follow(isVisible() && billingInputs(m_environment).showsPicker);
}

void SettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_sidebar->backButton()->setFocus(Qt::OtherFocusReason);
    followPicker();
}

void SettingsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    followPicker();
}

void SettingsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Appearance appearance = appearanceOf(*this);
    painter.fillRect(rect(), OndrilaColor::surface.resolved(appearance));
    painter.fillRect(QRect(SettingsSidebar::width, 0, hairline, height()), OndrilaColor::stroke.resolved(appearance));
}

} // namespace ondrila
