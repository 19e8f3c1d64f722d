#pragma once

#include <QString>

#include <array>
#include <optional>

namespace ondrila {

// The pages of the main window, in the sidebar's order.
enum class SidebarSection { home, dictation, actions, history };

inline constexpr std::array allSidebarSections {SidebarSection::home, SidebarSection::dictation,
                                                SidebarSection::actions, SidebarSection::history};

QString rawValue(SidebarSection section);
// Exact, case-sensitive match of a raw value.
std::optional<SidebarSection> sidebarSectionFromRawValue(const QString& text);

} // namespace ondrila
