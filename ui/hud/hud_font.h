#pragma once

#include <QFont>

namespace ondrila {

// The text styles of the HUD in logical pixels.
enum class HUDTextStyle {
    callout, // 12
    caption, // 10
    caption2, // 10
};

// The base font at the style's pixel size and the given weight.
QFont hudFont(const QFont& base, HUDTextStyle style, QFont::Weight weight);

} // namespace ondrila
