#pragma once

#include "ui/design/appearance.h"
#include "ui/design/glass_look.h"

#include <QColor>

class QPainter;
class QPainterPath;

namespace ondrila {

// The frosted surface under a loading fill: a thin translucent material (opaque when the glass
// look is), darkened by black at 10 % in the light appearance only.
struct LoadingBackdrop {
    QColor material;
    QColor overlay;

    static LoadingBackdrop forLook(GlassLook look, Appearance appearance);
    void paint(QPainter& painter, const QPainterPath& shape) const;
};

} // namespace ondrila
