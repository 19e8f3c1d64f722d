#include "ui/design/dynamic_color.h"

namespace ondrila {

QColor ColorValue::toColor() const
{
    QColor color(rgb);
    color.setAlphaF(alpha);
    return color;
}

QColor DynamicColor::resolved(Appearance appearance) const
{
    return (appearance == Appearance::dark ? dark : light).toColor();
}

QColor DynamicColor::resolved(const QWidget& widget) const
{
    return resolved(appearanceOf(widget));
}

} // namespace ondrila
