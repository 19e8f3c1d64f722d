#include "ui/hud/soft_shadow.h"

#include "ui/design/kept_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ondrila {

void paintShadow(QPainter& painter, const RoundedShape& shape, const QRectF& rect, qreal opacity, qreal radius,
                 QPointF offset)
{
    if (opacity <= 0 || rect.isEmpty())
        return;
    const QRectF moved = rect.translated(offset);
    const QRectF reach = moved.adjusted(-radius, -radius, radius, radius);
    const QString key = QStringLiteral("shadow:%1:%2:%3").arg(shape.radius.value_or(-1)).arg(opacity).arg(radius);
    // The rings are drawn relative to the reach, which the key's size and place stand for.
    paintKept(painter, key, reach, [&](QPainter& target) {
        const int rings = std::max(1, int(std::ceil(radius)));
        // Stacked layers that all cover the shape add up to about the opacity there.
        const qreal layerOpacity = 1 - std::pow(1 - opacity, 1.0 / rings);
        target.save();
        target.setRenderHint(QPainter::Antialiasing);
        target.setPen(Qt::NoPen);
        target.setBrush(QColor::fromRgbF(0, 0, 0, float(layerOpacity)));
        for (int i = 1; i <= rings; ++i) {
            const qreal grow = radius * i / rings;
            const QRectF ring = moved.adjusted(-grow, -grow, grow, grow);
            // A rounded shape's corners grow with the ring; a capsule's stay half its height.
            const RoundedShape grown = shape.radius ? RoundedShape::rounded(*shape.radius + grow) : shape;
            target.drawPath(grown.path(ring));
        }
        target.restore();
    });
}

void paintCapsuleShadow(QPainter& painter, const QRectF& capsule, qreal opacity, qreal radius, QPointF offset)
{
    paintShadow(painter, RoundedShape::capsule(), capsule, opacity, radius, offset);
}

} // namespace ondrila
