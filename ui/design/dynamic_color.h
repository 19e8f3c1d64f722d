#pragma once

#include "ui/design/appearance.h"

#include <QColor>
#include <QRgb>

class QWidget;

namespace ondrila {

// One colour: an opaque sRGB value (0xRRGGBB) and its alpha.
struct ColorValue {
    QRgb rgb = 0;
    float alpha = 1.0f;

    QColor toColor() const;

    friend bool operator==(const ColorValue&, const ColorValue&) = default;
};

// A colour with a value for each appearance, resolved when it is drawn.
struct DynamicColor {
    ColorValue light;
    ColorValue dark;

    QColor resolved(Appearance appearance) const;
    // The value for the appearance of the palette the widget draws with.
    QColor resolved(const QWidget& widget) const;

    friend bool operator==(const DynamicColor&, const DynamicColor&) = default;
};

} // namespace ondrila
