#include "app/shell/main_window_content.h"

namespace ondrila {

MainWindowContent mainWindowContent(bool hasCompletedOnboarding, bool isSignedIn)
{
    if (!hasCompletedOnboarding)
        return MainWindowContent::onboarding;
    return isSignedIn ? MainWindowContent::splitView : MainWindowContent::signIn;
}

SidebarSection shownSection(std::optional<SidebarSection> selection)
{
    return selection.value_or(SidebarSection::home);
}

bool presentsPlanPicker(bool showsPicker, bool showsSettings)
{
    return showsPicker && !showsSettings;
}

} // namespace ondrila
