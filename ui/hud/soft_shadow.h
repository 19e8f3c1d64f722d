#pragma once

#include <QPointF>
#include <QRectF>

class QPainter;

namespace ondrila {

// A blurred black shadow of a capsule: rings that fade out over the blur radius around the
// capsule moved by offset, reaching the given opacity at the capsule's edge.
void paintCapsuleShadow(QPainter& painter, const QRectF& capsule, qreal opacity, qreal radius,
                        QPointF offset);
// The same for a rounded rectangle with the given corner radius.
void paintRoundedShadow(QPainter& painter, const QRectF& shape, qreal cornerRadius, qreal opacity, qreal radius,
                        QPointF offset);

} // namespace ondrila
