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

QRectF scaled(const QRect& rect, qreal scale)
{
    const QRectF exact(rect);
    return QRectF(exact.topLeft() * scale, exact.size() * scale);
}

bool inside(const std::vector<QRect>& rects, qreal scale, const QRect& window)
{
    // A toolkit rounds each coordinate to its unit.
    const QRectF room = QRectF(window).adjusted(-scale, -scale, scale, scale);
    for (const QRect& rect : rects) {
        if (!room.contains(scaled(rect, scale)))
            return false;
    }
    return true;
}

} // namespace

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

std::optional<qreal> ExtentsScale::fitting(const std::vector<QRect>& rects, const QRect& window, qreal ownRatio)
{
    if (rects.empty() || window.isEmpty())
        return std::nullopt;
    if (ownRatio > 0 && inside(rects, ownRatio, window))
        return ownRatio;
    std::optional<qreal> nearest;
    for (const qreal scale : scales()) {
        if (inside(rects, scale, window) && (!nearest || std::abs(scale - ownRatio) < std::abs(*nearest - ownRatio)))
            nearest = scale;
    }
    return nearest;
}

ScaleChoice ExtentsScale::choose(const WindowScale& reading, const std::vector<QRect>& rects, qreal ownRatio)
{
    if (reading.measured)
        return {*reading.measured, ScaleChoice::Basis::measured};
    if (reading.window) {
        if (const std::optional<qreal> scale = fitting(rects, *reading.window, ownRatio))
            return {*scale, ScaleChoice::Basis::fitsWindow};
    }
    return {ownRatio > 0 ? ownRatio : 1, ScaleChoice::Basis::programs};
}

QRect ExtentsScale::toLogical(const QRect& extents, qreal scale, qreal ownRatio)
{
    const qreal factor = scale / (ownRatio > 0 ? ownRatio : 1);
    if (factor == 1)
        return extents;
    return scaled(extents, factor).toAlignedRect();
}

} // namespace ondrila
