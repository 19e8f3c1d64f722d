#pragma once

#include <QtGlobal>

namespace ondrila::OndrilaRadius {

inline constexpr qreal small = 12;
inline constexpr qreal medium = 16;
inline constexpr qreal large = 20;

} // namespace ondrila::OndrilaRadius
