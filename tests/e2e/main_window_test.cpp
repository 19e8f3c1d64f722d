#include "tests/e2e/e2e_test.h"

namespace ondrila::e2e {
namespace {

// A returning user: signed in, the first run done, the program started at login into the tray.
class MainWindowTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        desktop.programArguments = {QStringLiteral("--login-item")};
        EndToEndTest::SetUp();
    }
};

TEST_F(MainWindowTest, LaunchingAgainOpensTheWindowWhoseSidebarSwitchesPages)
{
    EXPECT_FALSE(desktop.waitForShowing(QStringLiteral("Quick Actions"), 500)); // only in the tray
    ASSERT_TRUE(desktop.program.launchAgain());
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Quick Actions"))) << "the window did not open";
    EXPECT_TRUE(desktop.isSelected(QStringLiteral("Home")));

    ASSERT_TRUE(desktop.click(QStringLiteral("Quick Actions")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.isSelected(QStringLiteral("Quick Actions")); }, EndToEndDesktop::patienceMs));
    EXPECT_FALSE(desktop.isSelected(QStringLiteral("Home")));

    desktop.input.press("Control_L");
    desktop.input.tap("4");
    desktop.input.release("Control_L");
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.isSelected(QStringLiteral("History")); }, EndToEndDesktop::patienceMs));
    EXPECT_FALSE(desktop.isSelected(QStringLiteral("Quick Actions")));
    desktop.screenshot(QStringLiteral("main-window-history"));
}

} // namespace
} // namespace ondrila::e2e
