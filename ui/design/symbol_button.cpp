#include "ui/design/symbol_button.h"

#include "ui/design/focus_ring.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"

#include <QPainter>

namespace ondrila {

SymbolButton::SymbolButton(Data data, QWidget* parent)
    : QToolButton(parent)
    , m_data(std::move(data))
    , m_fade(*this, 1, symbolCrossFade())
{
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolButton::setSymbol(const QString& symbol)
{
    if (symbol == m_data.symbol)
        return;
    m_previousSymbol = m_data.symbol;
    m_data.symbol = symbol;
    m_fade.jumpTo(0);
    if (isVisible())
        m_fade.animateTo(1);
    else
        m_fade.jumpTo(1);
}

QSize SymbolButton::sizeHint() const
{
    return QSize(m_data.frame, m_data.frame);
}

QSize SymbolButton::minimumSizeHint() const
{
    return sizeHint();
}

void SymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    paintFocusRing(painter, *this, RoundedShape::rounded(6), bounds);

    const QColor color = foreground(palette(), isDown() ? ForegroundStyle::primary : ForegroundStyle::secondary);
    const QSize size(m_data.symbolSize, m_data.symbolSize);
    const QPointF corner = bounds.center() - QPointF(m_data.symbolSize / 2.0, m_data.symbolSize / 2.0);
    const qreal fade = m_fade.value();
    if (fade < 1 && !m_previousSymbol.isEmpty()) {
        painter.setOpacity(1 - fade);
        painter.drawPixmap(corner, symbolPixmap(m_previousSymbol, size, color, devicePixelRatioF()));
    }
    painter.setOpacity(fade);
    painter.drawPixmap(corner, symbolPixmap(m_data.symbol, size, color, devicePixelRatioF()));
}

} // namespace ondrila
