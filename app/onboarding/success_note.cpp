#include "app/onboarding/success_note.h"

#include "ui/design/accessible_role.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/spring.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"
#include "ui/design/view_environment.h"

#include <QPainter>

namespace ondrila {

SuccessNote::SuccessNote(QString text, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_presence(*this, 0, standardSpringMotion())
{
    setAccessibleRole(*this, QAccessible::StaticText);
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_presence.animation(), &QVariantAnimation::finished, this, [this] {
        if (m_presence.value() <= 0)
            hide();
    });
}

void SuccessNote::setText(QString text)
{
    m_text = std::move(text);
    setAccessibleName(m_text);
    updateGeometry();
    update();
}

void SuccessNote::dismiss()
{
    if (viewEnvironment(*this).reduceMotion || !isVisible()) {
        m_presence.jumpTo(0);
        hide();
        return;
    }
    m_presence.animateTo(0);
}

QFont SuccessNote::textFont() const
{
    return ondrila::textFont(font(), TextStyle::callout, QFont::Medium);
}

int SuccessNote::symbolSize() const
{
    return textPixelSize(TextStyle::callout) + 2;
}

QSize SuccessNote::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    return {symbolSize() + spacing + metrics.horizontalAdvance(m_text) + 1, std::max(symbolSize(), metrics.height())};
}

void SuccessNote::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (viewEnvironment(*this).reduceMotion)
        m_presence.jumpTo(1);
    else
        m_presence.animateTo(1);
}

void SuccessNote::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal presence = std::clamp(m_presence.value(), 0.0, 1.0);
    painter.setOpacity(presence);
    if (!viewEnvironment(*this).reduceMotion)
        painter.translate(0, (1 - m_presence.value()) * height());
    const int symbol = symbolSize();
    painter.drawPixmap(QPointF(0, (height() - symbol) / 2.0),
                       symbolPixmap(QStringLiteral("checkmark.circle.fill"), QSize(symbol, symbol),
                                    OndrilaColor::ink.resolved(*this), devicePixelRatioF()));
    painter.setFont(textFont());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(symbol + spacing, 0, width() - symbol - spacing, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

} // namespace ondrila
