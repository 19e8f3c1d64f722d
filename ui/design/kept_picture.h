#pragma once

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace ondrila {

// Draws what `paint` draws within `reach` (in the painter's coordinates) from a picture of it kept
// in the pixmap cache under `key` and the position within a pixel, so a surface that repaints the
// same every frame is rasterised once. The key names everything the drawing depends on besides
// the reach's size; `paint` sets the render hints it needs. Where the painter scales, rotates or fades, or composes other than over, the
// picture would not match and `paint` draws directly.
void paintKept(QPainter& painter, const QString& key, const QRectF& reach, const std::function<void(QPainter&)>& paint);

} // namespace ondrila
