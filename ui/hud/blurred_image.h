#pragma once

#include <QImage>

namespace ondrila {

// The image blurred with the given radius in its device-independent pixels; its edges fade into
// transparency rather than taking a colour.
QImage blurredImage(const QImage& image, qreal radius);

} // namespace ondrila
