#pragma once

#include <QColor>
#include <QFont>

#include <optional>

class QPalette;

namespace ondrila {

// The program's type scale. Sizes are logical pixels (QFont::setPixelSize): point sizes would
// grow by 96/72 on the desktop and no longer match the layout's measures.
enum class TextStyle {
    title2, // 17
    title3, // 15
    headline, // 13, semibold unless a weight is given
    body, // 13
    callout, // 12
    subheadline, // 11
    caption, // 10
    caption2, // 10
};

int textPixelSize(TextStyle style);
// The base font at the style's size and the given weight (else the style's own).
QFont textFont(const QFont& base, TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);

// The hierarchical foreground styles: the palette's text colour at 100, 50, 26 and 10 %.
enum class ForegroundStyle { primary, secondary, tertiary, quaternary };

qreal foregroundOpacity(ForegroundStyle style);
QColor foreground(const QPalette& palette, ForegroundStyle style);

} // namespace ondrila
