#include "app/shell/app_delegate.h"

#include "app/account/billing_model.h"
#include "app/input/globe_key_takeover.h"
#include "app/input/pasteboard.h"
#include "app/shell/app_environment.h"
#include "app/shell/main_window.h"
#include "app/shell/updater.h"
#include "core/audio/output_muter.h"
#include "platform/pasteboard/fake/fake_clipboard.h"
#include "tests/app/shell/fake_app_platform.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

class AppDelegateTest : public testing::Test {
protected:
    AppDelegateTest()
        : environment(test::FakeAppPlatform::config(), fakes.make())
        , updater([] { return QVariantHash(); })
        , delegate(environment, updater, [this](int status) { exits.push_back(status); })
    {
        environment.openMainWindow = [this] {
            ++opened;
            window.present();
        };
        fakes.outputDevices->mutedByUID = {{QStringLiteral("speakers"), false}};
        fakes.outputDevices->defaultUID = QStringLiteral("speakers");
    }

    test::FakeAppPlatform fakes;
    AppEnvironment environment;
    Updater updater;
    std::vector<int> exits;
    AppDelegate delegate;
    MainWindow window {environment, {}};
    int opened = 0;
};

TEST_F(AppDelegateTest, AnOrdinaryQuitOnlyHides)
{
    delegate.finishLaunching(false);
    environment.setShowsSettings(true);
    environment.billing().setShowsPicker(true);
    EXPECT_TRUE(AppDelegate::hasVisibleMainWindow());
    EXPECT_FALSE(delegate.requestTermination());
    EXPECT_TRUE(exits.empty());
    EXPECT_FALSE(AppDelegate::hasVisibleMainWindow());
    EXPECT_FALSE(environment.showsSettings());
    EXPECT_FALSE(environment.billing().showsPicker());
    window.present();
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(exits.empty());
}

TEST_F(AppDelegateTest, TrayQuitAndSystemQuitShutDownAndExit)
{
    for (const bool fromTray : {true, false}) {
        SCOPED_TRACE(fromTray ? "tray" : "system");
        environment.outputMuter().muteOutput();
        AppDelegate fresh(environment, updater, [this](int status) { exits.push_back(status); });
        if (fromTray)
            fresh.quitFromTray();
        else
            EXPECT_TRUE(fresh.requestTermination(true));
        EXPECT_EQ(fakes.outputDevices->mutedByUID[QStringLiteral("speakers")], false);
    }
    EXPECT_EQ(exits, (std::vector<int> {0, 0}));
}

// Fault mended: a Quit event, as Qt sends the application for the session manager's "Die" (and
// QCoreApplication::quit() from anywhere), ended the event loop without the shutdown, leaving the
// output muted, the dictated text on the clipboard and the Fn key taken.
TEST_F(AppDelegateTest, AQuitEventMidDictationEndsTheProgramAndPutsAllBack)
{
    using namespace std::chrono_literals;
    delegate.finishLaunching(false);
    ASSERT_TRUE(AppDelegate::hasVisibleMainWindow());
    environment.globeKey().takeOver();
    ASSERT_EQ(fakes.fnUsage->usage, 0);
    environment.outputMuter().muteOutput();
    ASSERT_EQ(fakes.outputDevices->mutedByUID[QStringLiteral("speakers")], true);
    fakes.clipboard->copyByUser(QStringLiteral("mine"));
    environment.pasteboard().paste(QStringLiteral("dictated"), FakeClipboard::targetPid, {10s});
    ASSERT_TRUE(environment.pasteboard().hasPendingRestore());

    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);

    EXPECT_EQ(exits, std::vector<int> {0});
    EXPECT_TRUE(delegate.isTerminating());
    EXPECT_EQ(fakes.outputDevices->mutedByUID[QStringLiteral("speakers")], false);
    EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("mine"));
    EXPECT_EQ(fakes.fnUsage->usage, 1);
}

// Fault mended: on a desktop without a tray nothing in the program could end it.
TEST_F(AppDelegateTest, TheWindowsQuitEndsTheProgramOnlyWithoutATray)
{
    for (const bool hasTray : {true, false}) {
        SCOPED_TRACE(hasTray ? "tray" : "no tray");
        exits.clear();
        environment.outputMuter().muteOutput();
        AppDelegate fresh(environment, updater, [this](int status) { exits.push_back(status); },
                          [hasTray] { return hasTray; });
        window.setQuitHandler([&fresh] { fresh.quitFromWindow(); });
        window.present();
        auto* quit = window.findChild<QAction*>(QStringLiteral("quit"));
        ASSERT_TRUE(quit);
        EXPECT_EQ(quit->text(), QStringLiteral("Quit Ondrila"));
        EXPECT_EQ(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        const auto* menu = qobject_cast<QMenu*>(quit->parent());
        ASSERT_TRUE(menu) << "the window's menu holds it";
        EXPECT_EQ(menu->title(), QStringLiteral("Ondrila"));
        EXPECT_TRUE(menu->actions().contains(quit));
        quit->trigger();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(exits, hasTray ? std::vector<int> {} : std::vector<int> {0});
        EXPECT_EQ(fakes.outputDevices->mutedByUID[QStringLiteral("speakers")], hasTray);
        window.setQuitHandler({});
    }
}

TEST_F(AppDelegateTest, LoginItemLaunchStaysInTheTray)
{
    delegate.finishLaunching(true);
    EXPECT_FALSE(AppDelegate::hasVisibleMainWindow());
    EXPECT_TRUE(environment.isStarted());
}

TEST_F(AppDelegateTest, OnlyAHandoffBringsTheWindowForward)
{
    delegate.handleMessages({QStringLiteral("ondrila://evil.example/handoff?code=c"),
                             QStringLiteral("https://auth/handoff?code=c")});
    EXPECT_EQ(opened, 0);
    delegate.handleMessages({QStringLiteral("ondrila://auth/handoff?code=c&state=s")});
    EXPECT_EQ(opened, 1);
}

TEST_F(AppDelegateTest, ReopenOpensTheWindowOnlyWhenNoneShows)
{
    delegate.handleMessages({AppDelegate::reopenMessage});
    delegate.handleMessages({AppDelegate::reopenMessage});
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace ondrila
