#pragma once

#include "ui/design/rounded_shape.h"

class QPainter;
class QWidget;

namespace ondrila {

// The ring of a painted control that has the keyboard focus, drawn inside the shape's edge. It
// shows only once the focus has moved by keyboard in the window, as the desktop's own do.
void paintFocusRing(QPainter& painter, const QWidget& widget, const RoundedShape& shape, const QRectF& rect);

} // namespace ondrila
