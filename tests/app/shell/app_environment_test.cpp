#include "app/shell/app_environment.h"

#include "app/input/hotkey_monitor.h"
#include "app/input/pasteboard.h"
#include "app/input/permissions_monitor.h"
#include "app/shell/app_settings.h"
#include "core/audio/output_muter.h"
#include "tests/app/shell/fake_app_platform.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

class AppEnvironmentTest : public testing::Test {
protected:
    AppEnvironmentTest()
        : environment(test::FakeAppPlatform::config(), fakes.make())
    {
    }

    test::FakeAppPlatform fakes;
    AppEnvironment environment;
};

TEST(AppEnvironmentSharedTest, BuiltOnceForTheProcess)
{
    test::FakeAppPlatform fakes;
    int builds = 0;
    auto make = [&] {
        ++builds;
        return fakes.make();
    };
    AppEnvironment& first = AppEnvironment::shared(make);
    AppEnvironment& second = AppEnvironment::shared(make);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(builds, 1);
}

TEST_F(AppEnvironmentTest, NothingRunsOrIsWiredBeforeStart)
{
    fakes.accessibilityStatus->enabled = true;
    environment.permissions().refresh(); // accessibility granted: the callback does nothing yet
    EXPECT_EQ(fakes.keySource->starts, 0);
    EXPECT_EQ(fakes.loginItem->enableCalls, 0);
    EXPECT_TRUE(fakes.sleeper.sleeps().empty());
    EXPECT_FALSE(environment.hotkeysRunning());
}

TEST_F(AppEnvironmentTest, StartRunsOnce)
{
    environment.start();
    environment.start();
    EXPECT_EQ(fakes.keySource->starts, 1);
    EXPECT_EQ(fakes.loginItem->enableCalls, 1);
    EXPECT_EQ(fakes.sleeper.sleeps().size(), 1u); // one watchdog
    EXPECT_TRUE(environment.hotkeysRunning());
}

TEST_F(AppEnvironmentTest, WatchdogStartsAMissingTapEveryThreeSeconds)
{
    fakes.keySource->available = false;
    environment.start();
    EXPECT_FALSE(environment.hotkeysRunning());
    ASSERT_EQ(fakes.sleeper.sleeps().size(), 1u);
    EXPECT_EQ(fakes.sleeper.sleeps().back()->duration, 3000ms);

    fakes.keySource->available = true;
    fakes.secureInput->active = true;
    fakes.sleeper.elapse();
    EXPECT_TRUE(environment.hotkeysRunning());
    EXPECT_TRUE(environment.secureInputActive());
    EXPECT_EQ(fakes.sleeper.pending(), 1);
}

TEST_F(AppEnvironmentTest, PreferencesAreAppliedAndKeptApplied)
{
    environment.start();
    EXPECT_EQ(environment.hotkeys().shortcuts(), environment.settings().shortcuts());
    environment.settings().setAppearance(AppAppearance::dark);
    EXPECT_EQ(fakes.appearances.back(), Appearance::dark);
    environment.settings().setIsPaused(true);
    EXPECT_EQ(environment.statusText(), QStringLiteral("Paused"));
    EXPECT_EQ(environment.statusSymbol(), QStringLiteral("pause.circle"));
}

TEST_F(AppEnvironmentTest, StatusFollowsTheAccount)
{
    EXPECT_EQ(environment.statusText(), QStringLiteral("Signed out"));
    AppEnvironment unconfigured(test::FakeAppPlatform::config(false), test::FakeAppPlatform().make());
    EXPECT_EQ(unconfigured.statusText(),
              QStringLiteral("Not set up. See the build configuration (cmake/BuildConfig.cmake)"));
    EXPECT_EQ(StatusInputs().dictateLabels, QStringList());
    EXPECT_EQ(environment.statusInputs().dictateLabels, QStringList {QStringLiteral("Right Ctrl")});
}

TEST_F(AppEnvironmentTest, OpenSettingsKeepsThePageWithoutOne)
{
    int opened = 0;
    environment.openMainWindow = [&] { ++opened; };
    environment.openSettings(SettingsPage::account);
    environment.setShowsSettings(false);
    environment.openSettings();
    EXPECT_EQ(environment.settingsPage(), SettingsPage::account);
    EXPECT_TRUE(environment.showsSettings());
    EXPECT_EQ(opened, 2);
}

TEST_F(AppEnvironmentTest, ShutdownUnmutesAndRestoresTheClipboard)
{
    fakes.outputDevices->mutedByUID = {{QStringLiteral("speakers"), false}};
    fakes.outputDevices->defaultUID = QStringLiteral("speakers");
    environment.outputMuter().muteOutput();
    fakes.clipboard->copyByUser(QStringLiteral("mine"));
    environment.pasteboard().paste(QStringLiteral("dictated"), 10s);
    ASSERT_TRUE(environment.pasteboard().hasPendingRestore());

    environment.shutdown();
    EXPECT_EQ(fakes.outputDevices->mutedByUID[QStringLiteral("speakers")], false);
    EXPECT_FALSE(environment.pasteboard().hasPendingRestore());
    EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("mine"));
}

} // namespace
} // namespace ondrila
