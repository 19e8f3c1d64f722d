#include "ui/design/appearance.h"

#include <QPalette>
#include <QWidget>

namespace ondrila {

Appearance appearanceOf(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5 ? Appearance::dark : Appearance::light;
}

Appearance appearanceOf(const QWidget& widget)
{
    return appearanceOf(widget.palette());
}

} // namespace ondrila
