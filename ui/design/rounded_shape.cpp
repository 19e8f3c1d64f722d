#include "ui/design/rounded_shape.h"

#include <QPainter>

#include <algorithm>

namespace ondrila {

QPainterPath RoundedShape::path(const QRectF& rect) const
{
    const qreal corner = std::min(radius.value_or(rect.height() / 2),
                                  std::min(rect.width(), rect.height()) / 2);
    QPainterPath result;
    result.addRoundedRect(rect, corner, corner);
    return result;
}

QPainterPath RoundedShape::inset(const QRectF& rect, qreal amount) const
{
    const RoundedShape smaller {radius ? std::optional(std::max<qreal>(0, *radius - amount)) : std::nullopt};
    return smaller.path(rect.adjusted(amount, amount, -amount, -amount));
}

void strokeInside(QPainter& painter, const RoundedShape& shape, const QRectF& rect, const QColor& color,
                  qreal width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(shape.inset(rect, width / 2), QPen(color, width));
    painter.restore();
}

} // namespace ondrila
