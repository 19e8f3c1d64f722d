#include "app/account/plan_picker_sheet.h"

#include "app/account/billing_model.h"
#include "core/auth/auth_model.h"
#include "ui/account/plan_picker.h"
#include "ui/account/progress_spinner.h"
#include "ui/account/stroke_rule.h"
#include "ui/design/line_limit.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ondrila {

namespace {

constexpr int footerSymbolSize = 14;
// The footer's message takes at most two lines.
constexpr int footerLines = 2;

} // namespace

PlanPickerSheet::Footer PlanPickerSheet::footer(const std::optional<QString>& errorMessage, bool isAwaitingCheckout)
{
    if (errorMessage)
        return Footer::error;
    return isAwaitingCheckout ? Footer::waiting : Footer::none;
}

QString PlanPickerSheet::title(bool subscribed)
{
    return subscribed ? QStringLiteral("Change your plan") : QStringLiteral("Upgrade your plan");
}

QString PlanPickerSheet::subtitle(bool subscribed)
{
    return subscribed ? QStringLiteral("Every feature is on both plans. Pro adds unlimited words and priority speed.")
                      : QStringLiteral("More words every week, and the same features you have on Free. Pro removes "
                                       "the limit and adds priority speed.");
}

QString PlanPickerSheet::waitingText()
{
    return QStringLiteral("Finish checkout in your browser. Ondrila updates as soon as it's done.");
}

PlanPickerSheet::PlanPickerSheet(BillingModel& billing, AuthModel& auth, OfferCountdown::Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_billing(billing)
{
    setFixedSize(fixedSize);
    setAccessibleName(QStringLiteral("Plans"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    m_title = new TextLabel({.text = TextStyle::title2, .weight = QFont::DemiBold}, content);
    m_subtitle = new TextLabel({.text = TextStyle::body, .foreground = ForegroundStyle::secondary, .wraps = true}, content);
    header->addWidget(m_title);
    header->addWidget(m_subtitle);
    column->addLayout(header);
    m_picker = new PlanPicker(
        {.catalog = billing.plans().catalog(), .current = billing.currentPaidPlan(), .busy = billing.busyPlan()},
        {.onChoose = [this](PaidPlan plan, BillingInterval interval) { m_billing.choose(plan, interval); }},
        std::move(clock), content);
    column->addWidget(m_picker);
    column->addStretch(1);
    scroll->setWidget(content);
    // The sheet's surface shows through the scroll area.
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
    layout->addWidget(new StrokeRule(this));
    layout->addWidget(buildFooter());

    connect(&billing, &BillingModel::busyPlanChanged, this, &PlanPickerSheet::refresh);
    connect(&billing, &BillingModel::errorMessageChanged, this, &PlanPickerSheet::refresh);
    connect(&billing, &BillingModel::isAwaitingCheckoutChanged, this, &PlanPickerSheet::refresh);
    connect(&billing.plans(), &PlansStore::catalogChanged, this, &PlanPickerSheet::refresh);
    connect(&auth, &AuthModel::meChanged, this, &PlanPickerSheet::refresh);
    refresh();
}

QWidget* PlanPickerSheet::buildFooter()
{
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(padding, footerVerticalPadding, padding, footerVerticalPadding);
    row->setSpacing(12);
    auto* symbol = new QLabel(footer);
    symbol->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"),
                                   QSize(footerSymbolSize, footerSymbolSize),
                                   OndrilaColor::amber.resolved(appearanceOf(*this)), devicePixelRatioF()));
    m_footerSymbol = symbol;
    m_spinner = new ProgressSpinner(footer);
    m_errorText = new TextLabel({.text = TextStyle::callout, .wraps = true, .tint = OndrilaColor::amber}, footer);
    m_waitingText = new TextLabel({.text = TextStyle::callout, .foreground = ForegroundStyle::secondary, .wraps = true},
                                  waitingText(), footer);
    m_waitingText->setAccessibleName(waitingText());
    for (QLabel* text : {static_cast<QLabel*>(m_errorText), m_waitingText}) {
        text->setWordWrap(true);
        text->setMaximumHeight(linesHeight(text->font(), footerLines));
    }
    row->addWidget(m_footerSymbol);
    row->addWidget(m_errorText, 1);
    row->addWidget(m_spinner);
    row->addWidget(m_waitingText, 1);
    row->addStretch(0); // keeps "Close" at the end when nothing else shows
    m_close = new OndrilaButton({.title = QStringLiteral("Close"), .style = ButtonStyle::secondary}, footer);
    m_close->setAccessibleName(QStringLiteral("Close"));
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->reject();
    });
    row->addWidget(m_close);
    return footer;
}

void PlanPickerSheet::refresh()
{
    const bool subscribed = m_billing.currentPaidPlan().has_value();
    m_title->setText(title(subscribed));
    m_title->setAccessibleName(m_title->text());
    m_subtitle->setText(subtitle(subscribed));
    m_subtitle->setAccessibleName(m_subtitle->text());
    m_picker->setData(
        {.catalog = m_billing.plans().catalog(), .current = m_billing.currentPaidPlan(), .busy = m_billing.busyPlan()});

    m_footer = footer(m_billing.errorMessage(), m_billing.isAwaitingCheckout());
    const QString error = m_billing.errorMessage().value_or(QString());
    m_errorText->setText(error);
    m_errorText->setAccessibleName(error);
    m_footerSymbol->setVisible(m_footer == Footer::error);
    m_errorText->setVisible(m_footer == Footer::error);
    m_spinner->setVisible(m_footer == Footer::waiting);
    m_waitingText->setVisible(m_footer == Footer::waiting);
}

void PlanPickerSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), OndrilaColor::surface.resolved(appearanceOf(*this)));
}

} // namespace ondrila
