#include "ui/hud/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ondrila {

void paintCapsuleShadow(QPainter& painter, const QRectF& capsule, qreal opacity, qreal radius,
                        QPointF offset)
{
    paintRoundedShadow(painter, capsule, capsule.height() / 2, opacity, radius, offset);
}

void paintRoundedShadow(QPainter& painter, const QRectF& shape, qreal cornerRadius, qreal opacity, qreal radius,
                        QPointF offset)
{
    if (opacity <= 0 || shape.isEmpty())
        return;
    const int rings = std::max(1, int(std::ceil(radius)));
    // Stacked layers that all cover the capsule add up to about the opacity there.
    const qreal layerOpacity = 1 - std::pow(1 - opacity, 1.0 / rings);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, float(layerOpacity)));
    const QRectF moved = shape.translated(offset);
    for (int i = 1; i <= rings; ++i) {
        const qreal grow = radius * i / rings;
        const QRectF ring = moved.adjusted(-grow, -grow, grow, grow);
        const qreal corner = cornerRadius + grow;
        painter.drawRoundedRect(ring, corner, corner);
    }
    painter.restore();
}

} // namespace ondrila
