#include "app/settings/search_field.h"

#include "app/settings/settings_texts.h"
#include "ui/design/appearance.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_button.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace ondrila {

namespace {

constexpr int iconSize = 13;

} // namespace

SearchField::SearchField(QWidget* parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_edit(new QLineEdit(this))
    , m_clear(new SymbolButton({.symbol = QStringLiteral("xmark.circle.fill"), .frame = 20, .symbolSize = iconSize}, this))
{
    setFixedHeight(height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(sideInset, 0, sideInset, 0);
    row->setSpacing(spacing);
    row->addWidget(m_icon);
    row->addWidget(m_edit, 1);
    row->addWidget(m_clear);

    m_icon->setFixedSize(iconSize, iconSize);
    m_edit->setPlaceholderText(SettingsTexts::search());
    m_edit->setAccessibleName(SettingsTexts::search());
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    m_edit->installEventFilter(this);
    m_clear->setToolTip(SettingsTexts::clear());
    m_clear->setAccessibleName(SettingsTexts::clear());
    m_clear->hide();

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        Q_EMIT textChanged(text);
    });
    connect(m_clear, &QAbstractButton::clicked, this, [this] { m_edit->clear(); });
    refreshIcon();
}

QString SearchField::text() const
{
    return m_edit->text();
}

void SearchField::setText(const QString& text)
{
    m_edit->setText(text);
}

bool SearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void SearchField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = appearanceOf(*this);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = bounds.height() / 2;
    painter.setPen(m_edit->hasFocus() ? QPen(OndrilaColor::stroke.resolved(appearance), 1) : Qt::NoPen);
    painter.setBrush(OndrilaColor::fill.resolved(appearance));
    painter.drawRoundedRect(bounds, radius, radius);
}

void SearchField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        refreshIcon();
    QWidget::changeEvent(event);
}

void SearchField::refreshIcon()
{
    m_icon->setPixmap(symbolPixmap(QStringLiteral("magnifyingglass"), QSize(iconSize, iconSize),
                                   foreground(palette(), ForegroundStyle::secondary), devicePixelRatioF()));
}

} // namespace ondrila
