#include "platform/accessibility/extents_scale.h"

#include <QRectF>

#include <cmath>

namespace ondrila {

std::optional<qreal> ExtentsScale::measure(QSize extents, QSize device)
{
    if (extents.isEmpty() || device.isEmpty())
        return std::nullopt;
    // The width, which a frame widens by its borders alone, gives the scale; the size at that scale
    // must then be the window's, give or take the frame.
    const qreal scale = std::round(qreal(device.width()) / extents.width() / step) * step;
    if (scale < 1)
        return std::nullopt;
    const qreal wider = extents.width() * scale - device.width();
    const qreal taller = extents.height() * scale - device.height();
    if (std::abs(wider) > borderAllowance || taller < -borderAllowance || taller > titleBarAllowance + borderAllowance)
        return std::nullopt;
    return scale;
}

QRect ExtentsScale::toLogical(const QRect& extents, qreal scale, qreal ownRatio)
{
    const qreal factor = scale / (ownRatio > 0 ? ownRatio : 1);
    if (factor == 1)
        return extents;
    const QRectF rect(extents);
    return QRectF(rect.topLeft() * factor, rect.size() * factor).toAlignedRect();
}

} // namespace ondrila
