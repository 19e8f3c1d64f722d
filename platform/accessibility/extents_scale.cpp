#include "platform/accessibility/extents_scale.h"

#include <QRectF>

#include <cmath>

namespace ondrila {
namespace {

std::vector<qreal> scales()
{
    std::vector<qreal> all;
    for (qreal scale = 1; scale <= ExtentsScale::largest; scale += ExtentsScale::step)
        all.push_back(scale);
    return all;
}

// Device pixels by which a size in units at `scale` misses `device`.
qreal miss(QSize units, qreal scale, QSize device)
{
    return std::max(std::abs(units.width() * scale - device.width()), std::abs(units.height() * scale - device.height()));
}

// Distance from a point to a rectangle whose far edges lie outside it: -1 inside it.
qreal distance(QPointF point, const QRectF& rect)
{
    if (point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom())
        return -1;
    const qreal dx = std::max({rect.left() - point.x(), qreal(0), point.x() - rect.right()});
    const qreal dy = std::max({rect.top() - point.y(), qreal(0), point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

QRectF UnitScale::toDevice(const QRect& units) const
{
    const QRectF exact(units);
    const QPointF fixed(origin);
    return QRectF(fixed + (exact.topLeft() - fixed) * scale, exact.size() * scale);
}

const MonitorLayout::Monitor* MonitorLayout::holding(QPointF device) const
{
    const Monitor* best = nullptr;
    qreal bestDistance = 0;
    for (const Monitor& monitor : monitors) {
        const qreal d = distance(device, QRectF(monitor.device));
        if (!best || d < bestDistance) {
            best = &monitor;
            bestDistance = d;
        }
    }
    return best;
}

QPointF MonitorLayout::toLogical(QPointF device) const
{
    return toLogical(QRectF(device, QSizeF(0, 0))).topLeft();
}

QRectF MonitorLayout::toLogical(const QRectF& device) const
{
    const Monitor* monitor = holding(device.center());
    if (!monitor) {
        const qreal by = ratio > 0 ? ratio : 1;
        return QRectF(device.topLeft() / by, device.size() / by);
    }
    return QRectF(monitor->logicalTopLeft + (device.topLeft() - QPointF(monitor->device.topLeft())) / monitor->ratio,
                  device.size() / monitor->ratio);
}

std::optional<qreal> ExtentsScale::measure(QSize extents, const WindowGeometry& window)
{
    if (extents.isEmpty() || window.client.isEmpty())
        return std::nullopt;
    // A toolkit rounds the window's edges to its unit, so each side may be off by one unit.
    std::optional<qreal> best;
    qreal bestMiss = 0;
    for (const qreal scale : scales()) {
        const qreal off = std::min(miss(extents, scale, window.client.size()), miss(extents, scale, window.outer().size()));
        if (off <= 2 * scale && (!best || off < bestMiss)) {
            best = scale;
            bestMiss = off;
        }
    }
    return best;
}

std::optional<UnitScale> ExtentsScale::measure(const QRect& extents, const WindowGeometry& window)
{
    const std::optional<qreal> scale = measure(extents.size(), window);
    if (!scale)
        return std::nullopt;
    // The window's top-left on the bus beside the X server's tells which point stays in place: a
    // toolkit that scales the whole screen keeps (0, 0); one that scales each monitor about its
    // top-left keeps that (device = o + (units - o) * s, so o = (units * s - device) / (s - 1)).
    const bool framed = miss(extents.size(), *scale, window.outer().size()) < miss(extents.size(), *scale, window.client.size());
    const QPointF device = framed ? window.outer().topLeft() : window.client.topLeft();
    const QPointF units = QPointF(extents.topLeft()) * *scale;
    const QPointF off = units - device;
    if (*scale == 1 || (std::abs(off.x()) <= 2 * *scale && std::abs(off.y()) <= 2 * *scale))
        return UnitScale {*scale, QPoint()};
    return UnitScale {*scale, (off / (*scale - 1)).toPoint()};
}

bool ExtentsScale::places(const UnitScale& scale, const std::vector<QRect>& rects, const QRect& window)
{
    // A toolkit rounds each coordinate to its unit.
    const qreal unit = scale.scale;
    const QRectF room = QRectF(window).adjusted(-unit, -unit, unit, unit);
    for (const QRect& rect : rects) {
        if (!room.contains(scale.toDevice(rect)))
            return false;
    }
    return true;
}

std::optional<qreal> ExtentsScale::fitting(const std::vector<QRect>& rects, const QRect& window, qreal ownRatio)
{
    if (rects.empty() || window.isEmpty())
        return std::nullopt;
    if (ownRatio > 0 && places({ownRatio, QPoint()}, rects, window))
        return ownRatio;
    // Where several fit (a window at the screen's origin, a selection running past the window's
    // edge), nothing tells which.
    std::optional<qreal> only;
    for (const qreal scale : scales()) {
        if (!places({scale, QPoint()}, rects, window))
            continue;
        if (only)
            return std::nullopt;
        only = scale;
    }
    return only;
}

ScaleChoice ExtentsScale::choose(const WindowScale& reading, const std::vector<QRect>& rects, qreal ownRatio)
{
    if (reading.measured)
        return {*reading.measured, ScaleChoice::Basis::measured};
    if (reading.lastMeasured)
        return {*reading.lastMeasured, ScaleChoice::Basis::lastMeasured};
    if (reading.window) {
        if (const std::optional<qreal> scale = fitting(rects, *reading.window, ownRatio))
            return {{*scale, QPoint()}, ScaleChoice::Basis::fitsWindow};
    }
    return {{ownRatio > 0 ? ownRatio : 1, QPoint()}, ScaleChoice::Basis::programs};
}

QRect ExtentsScale::toLogical(const QRect& extents, const UnitScale& scale, const MonitorLayout& layout)
{
    return layout.toLogical(scale.toDevice(extents)).toAlignedRect();
}

} // namespace ondrila
