#include "ui/design/ondrila_color.h"

#include <QPalette>

namespace ondrila::OndrilaColor {

QColor primary(const QPalette& palette, qreal opacity)
{
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QColor textTertiary(const QPalette& palette)
{
    return primary(palette, 0.35);
}

} // namespace ondrila::OndrilaColor
