#pragma once

#include "ui/design/rounded_shape.h"

#include <QPointF>
#include <QRectF>

class QPainter;

namespace ondrila {

// A blurred black shadow of a shape in a rectangle: rings that fade out over the blur radius
// around the shape moved by offset, reaching the given opacity at the shape's edge.
void paintShadow(QPainter& painter, const RoundedShape& shape, const QRectF& rect, qreal opacity, qreal radius,
                 QPointF offset);

// The shadow of a capsule.
void paintCapsuleShadow(QPainter& painter, const QRectF& capsule, qreal opacity, qreal radius,
                        QPointF offset);

} // namespace ondrila
