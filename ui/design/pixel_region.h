#pragma once

#include <QPainterPath>
#include <QRegion>

namespace ondrila {

// The device pixels whose centres the path covers when it is drawn at the device pixel ratio:
// what a window cut to the path keeps of the drawing. The path is in logical pixels.
QRegion pixelRegion(const QPainterPath& path, qreal ratio);

} // namespace ondrila
