#pragma once

#include <QPainterPath>
#include <QRectF>

#include <optional>

class QColor;
class QPainter;

namespace ondrila {

// A capsule or a rounded rectangle, drawn in any rectangle.
struct RoundedShape {
    std::optional<qreal> radius; // none: a capsule, whose corners are half its height

    static RoundedShape capsule() { return {}; }
    static RoundedShape rounded(qreal radius) { return {radius}; }

    QPainterPath path(const QRectF& rect) const;
    // The shape inset by the amount on every edge; the corner radius shrinks with it.
    QPainterPath inset(const QRectF& rect, qreal amount) const;

    friend bool operator==(const RoundedShape&, const RoundedShape&) = default;
};

// The shape's outline with the line inside its edge: the shape is inset by half the width before
// it is stroked.
void strokeInside(QPainter& painter, const RoundedShape& shape, const QRectF& rect, const QColor& color,
                  qreal width = 1);

} // namespace ondrila
