#include "ui/design/focus_ring.h"

#include "ui/design/ondrila_color.h"

#include <QWidget>

namespace ondrila {

void paintFocusRing(QPainter& painter, const QWidget& widget, const RoundedShape& shape, const QRectF& rect)
{
    if (!widget.hasFocus() || !widget.window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    strokeInside(painter, shape, rect, OndrilaColor::blue.resolved(appearanceOf(widget)), 2);
}

} // namespace ondrila
