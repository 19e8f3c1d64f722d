#pragma once

#include "platform/accessibility/extents_scale.h"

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
    // Device pixels per point of the program's own windows.
    virtual qreal devicePixelRatio() const = 0;
    // How the X server's device pixels map to Qt's global space, monitor by monitor.
    virtual MonitorLayout layout() const = 0;
    // Where the mouse pointer is now.
    virtual QPointF pointer() const = 0;

    // A rectangle of Qt's global space (y down) in window space.
    QRectF fromGlobal(const QRectF& rect) const
    {
        return QRectF(rect.x(), spaceHeight() - rect.y() - rect.height(), rect.width(), rect.height());
    }
    // A point of the X server's device pixels (y down), such as where a click was made, in window
    // space.
    QPointF fromDevice(QPointF point) const
    {
        const QPointF global = layout().toLogical(point);
        return QPointF(global.x(), spaceHeight() - global.y());
    }
};

} // namespace ondrila
