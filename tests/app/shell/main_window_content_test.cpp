#include "app/shell/main_window_content.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(MainWindowContentTest, OnboardingFirstThenSignInOrSplitView)
{
    struct Row {
        bool completed;
        bool signedIn;
        MainWindowContent content;
    };
    const std::vector<Row> rows {
        {false, true, MainWindowContent::onboarding}, // even signed in
        {false, false, MainWindowContent::onboarding},
        {true, false, MainWindowContent::signIn},
        {true, true, MainWindowContent::splitView}, // signed in or developer mode
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.completed << row.signedIn);
        EXPECT_EQ(mainWindowContent(row.completed, row.signedIn), row.content);
    }
}

TEST(MainWindowContentTest, NoSelectionShowsHome)
{
    EXPECT_EQ(shownSection(std::nullopt), SidebarSection::home);
    EXPECT_EQ(shownSection(SidebarSection::history), SidebarSection::history);
}

TEST(MainWindowContentTest, ThePickerWaitsForSettingsToClose)
{
    EXPECT_TRUE(presentsPlanPicker(true, false));
    EXPECT_FALSE(presentsPlanPicker(true, true));
    EXPECT_FALSE(presentsPlanPicker(false, false));
}

} // namespace
} // namespace ondrila
