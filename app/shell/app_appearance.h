#pragma once

#include <QString>

#include <array>
#include <optional>

namespace ondrila {

// Light, dark, or whatever the desktop uses, for the program's windows.
enum class AppAppearance { system, light, dark };

inline constexpr std::array allAppearances{AppAppearance::system, AppAppearance::light,
                                           AppAppearance::dark};

QString rawValue(AppAppearance appearance);
// Exact, case-sensitive match of a raw value.
std::optional<AppAppearance> appAppearanceFromRawValue(const QString& text);

} // namespace ondrila
