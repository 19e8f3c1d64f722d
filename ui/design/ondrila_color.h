#pragma once

#include "ui/design/dynamic_color.h"

class QPalette;

namespace ondrila::OndrilaColor {

inline constexpr QRgb black = 0x000000;
inline constexpr QRgb white = 0xFFFFFF;

inline constexpr DynamicColor ink {{0x0A0A0A}, {0xFFFFFF}};
inline constexpr DynamicColor onInk {{0xFFFFFF}, {0x0A0A0A}};
inline constexpr DynamicColor teal {{0x0F8F7E}, {0x2BB5A3}};
inline constexpr DynamicColor onTeal {{0xFFFFFF}, {0x0A0A0A}};
inline constexpr DynamicColor orange {{0xFF6900}, {0xFF6900}};
inline constexpr DynamicColor onOrange {{0x0A0A0A}, {0x0A0A0A}};
inline constexpr DynamicColor green {{0x15803D}, {0x4ADE80}};
inline constexpr DynamicColor amber {{0xB45309}, {0xFBBF24}};
inline constexpr DynamicColor blue {{0x007AFF}, {0x0A84FF}};
inline constexpr DynamicColor card {{0xFFFFFF}, {0x1A1A1A}};
inline constexpr DynamicColor surface {{0xFFFFFF}, {0x111111}};
inline constexpr DynamicColor surfaceSecondary {{0xF7F7F7}, {0x151515}};
inline constexpr DynamicColor canvas {{0xEDEDEA}, {0x161616}};
inline constexpr DynamicColor glassFallback {{0xF5F5F7}, {0x1E1E1E}};
inline constexpr DynamicColor fill {{black, 0.07f}, {white, 0.09f}};
inline constexpr DynamicColor fillHover {{black, 0.05f}, {white, 0.06f}};
inline constexpr DynamicColor fillSelected {{black, 0.08f}, {white, 0.10f}};
inline constexpr DynamicColor fillPressed {{black, 0.13f}, {white, 0.16f}};
inline constexpr DynamicColor stroke {{black, 0.12f}, {white, 0.08f}};
// The desktop's red, for destructive buttons.
inline constexpr DynamicColor systemRed {{0xFF3B30}, {0xFF453A}};
// The desktop's green, orange and purple, for the icons of mock applications.
inline constexpr DynamicColor systemGreen {{0x34C759}, {0x30D158}};
inline constexpr DynamicColor systemOrange {{0xFF9500}, {0xFF9F0A}};
inline constexpr DynamicColor systemPurple {{0xAF52DE}, {0xBF5AF2}};

// The palette's text colour at the given opacity (the primary, secondary … foreground styles).
QColor primary(const QPalette& palette, qreal opacity = 1.0);
// The outline of a focused text field: the primary colour at opacity 0.35.
QColor textTertiary(const QPalette& palette);

} // namespace ondrila::OndrilaColor
