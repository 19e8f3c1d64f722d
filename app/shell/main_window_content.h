#pragma once

#include "app/shell/sidebar_section.h"

#include <optional>

namespace ondrila {

// What fills the main window.
enum class MainWindowContent { onboarding, signIn, splitView };

// The first run's onboarding until it is complete (signed in or not), then the split view when
// signed in (or in developer mode), else the sign-in screen.
MainWindowContent mainWindowContent(bool hasCompletedOnboarding, bool isSignedIn);

// The page the detail column shows: no selection is Home.
SidebarSection shownSection(std::optional<SidebarSection> selection);

// The main window presents the plan picker only while the Settings sheet is down; Settings
// presents its own.
bool presentsPlanPicker(bool showsPicker, bool showsSettings);

} // namespace ondrila
