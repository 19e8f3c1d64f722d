#pragma once

#include <QPointF>
#include <QRectF>

#include <vector>

namespace ondrila {

// The screens and the pointer in window space: points, origin at the bottom left, y growing
// upwards, so a rectangle's y() is its bottom edge. A point of Qt's global space (y down) at
// height y lies at spaceHeight() - y in window space, and back.
class ScreenGeometry {
public:
    struct Screen {
        QRectF frame;
        QRectF visibleFrame; // the frame less the desktop's panels and docks

        friend bool operator==(const Screen&, const Screen&) = default;
    };

    virtual ~ScreenGeometry() = default;

    // In the system's order, the primary screen first; empty when there is no screen.
    virtual std::vector<Screen> screens() const = 0;
    // The bottom edge of the whole desktop in Qt's global space.
    virtual qreal spaceHeight() const = 0;
    // Device pixels per point of the rectangles other applications report through the
    // accessibility interface.
    virtual qreal accessibilityScale() const = 0;
    // Where the mouse pointer is now.
    virtual QPointF pointer() const = 0;

    // A rectangle of Qt's global space (y down) in window space.
    QRectF fromGlobal(const QRectF& rect) const
    {
        return QRectF(rect.x(), spaceHeight() - rect.y() - rect.height(), rect.width(), rect.height());
    }
    // A rectangle an accessibility interface reported (device pixels, y down) in window space.
    QRectF fromAccessibility(const QRectF& rect) const
    {
        const qreal scale = accessibilityScale() > 0 ? accessibilityScale() : 1;
        return fromGlobal(QRectF(rect.topLeft() / scale, rect.size() / scale));
    }
    // A point of the same device pixels, such as where a click was made, in window space.
    QPointF fromAccessibility(QPointF point) const { return fromAccessibility(QRectF(point, QSizeF())).topLeft(); }
};

} // namespace ondrila
