#include "ui/hud/hud_notice_row.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"
#include "ui/hud/elided_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ondrila {

namespace {

constexpr int noticeSymbolSize = 15;

// A button title from outside: '&' stays a character instead of marking a shortcut.
QString plainButtonTitle(const QString& title)
{
    QString escaped = title;
    escaped.replace(u'&', QStringLiteral("&&"));
    return escaped;
}

} // namespace

HUDNoticeRow::HUDNoticeRow(HUDNotice notice, std::function<void()> onAction, QWidget* parent)
    : QWidget(parent)
    , m_symbol(new QLabel(this))
    , m_message(new ElidedLabel(QString(), this))
    , m_action(new QPushButton(this))
{
    m_symbol->setObjectName(QStringLiteral("symbol"));
    m_message->setObjectName(QStringLiteral("message"));
    m_action->setObjectName(QStringLiteral("action"));
    m_symbol->setFixedSize(noticeSymbolSize, noticeSymbolSize);
    m_message->setFont(textFont(font(), TextStyle::callout, QFont::Medium));
    m_message->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_action->setFlat(true);
    m_action->setFocusPolicy(Qt::NoFocus);
    m_action->setFont(textFont(font(), TextStyle::callout, QFont::DemiBold));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(8);
    row->addWidget(m_symbol);
    row->addWidget(m_message, 1);
    row->addWidget(m_action);

    connect(m_action, &QPushButton::clicked, this, [onAction = std::move(onAction)] {
        if (onAction)
            onAction();
    });
    setNotice(std::move(notice));
}

void HUDNoticeRow::setNotice(HUDNotice notice)
{
    m_notice = std::move(notice);
    m_message->setText(m_notice.message);
    m_action->setVisible(m_notice.actionTitle.has_value());
    m_action->setText(plainButtonTitle(m_notice.actionTitle.value_or(QString())));
    m_action->setAccessibleName(m_notice.actionTitle.value_or(QString()));
    applyColors();
    updateGeometry();
}

void HUDNoticeRow::applyColors()
{
    const bool alarming = m_notice.tone != HUDNotice::Tone::info;
    const QColor symbolColor = alarming ? OndrilaColor::amber.resolved(*this)
                                        : foreground(palette(), ForegroundStyle::secondary);
    m_symbol->setPixmap(symbolPixmap(m_notice.symbol, QSize(noticeSymbolSize, noticeSymbolSize), symbolColor,
                                     devicePixelRatioF()));
    QPalette actionPalette = m_action->palette();
    actionPalette.setColor(QPalette::ButtonText, OndrilaColor::ink.resolved(*this));
    m_action->setPalette(actionPalette);
}

void HUDNoticeRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

} // namespace ondrila
