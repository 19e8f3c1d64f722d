#include "ui/design/symbol_tile.h"

#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/hud/accessibility_hidden.h"

#include <QPainter>

#include <cmath>

namespace ondrila {

namespace {

Motion opacityFade()
{
    return {std::chrono::milliseconds(150), QEasingCurve(QEasingCurve::OutCubic)};
}

} // namespace

SymbolTile::SymbolTile(Data data, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_opacity(*this, 1, opacityFade())
{
    hideFromAccessibility(*this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolTile::setData(Data data)
{
    m_data = std::move(data);
    updateGeometry();
    update();
}

void SymbolTile::setOpacity(qreal opacity)
{
    if (opacity == m_targetOpacity)
        return;
    m_targetOpacity = opacity;
    if (isVisible())
        m_opacity.animateTo(opacity);
    else
        m_opacity.jumpTo(opacity);
}

QSize SymbolTile::sizeHint() const
{
    const int side = int(std::ceil(m_data.size));
    return QSize(side, side);
}

QSize SymbolTile::minimumSizeHint() const
{
    return sizeHint();
}

void SymbolTile::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity.value());

    const QRectF square((width() - m_data.size) / 2, (height() - m_data.size) / 2, m_data.size, m_data.size);
    QColor wash = m_data.tint.resolved(appearance);
    wash.setAlphaF(wash.alphaF() * washOpacity);
    painter.fillPath(RoundedShape::rounded(m_data.radius).path(square), wash);

    const int glyph = int(std::round(m_data.glyphSize));
    const QPointF corner = square.center() - QPointF(glyph / 2.0, glyph / 2.0);
    painter.drawPixmap(corner, symbolPixmap(m_data.symbol, QSize(glyph, glyph), m_data.tint.resolved(appearance),
                                            devicePixelRatioF()));
}

} // namespace ondrila
