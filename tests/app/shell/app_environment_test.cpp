#include "app/shell/app_environment.h"

#include "app/account/billing_model.h"
#include "app/panels/floating_panel.h"
#include "app/panels/panel_controller.h"
#include "ui/design/view_environment.h"

#include "app/input/hotkey_monitor.h"
#include "app/input/pasteboard.h"
#include "app/input/permissions_monitor.h"
#include "app/session/session_coordinator.h"
#include "app/session/session_ui.h"
#include "app/shell/app_settings.h"
#include "core/audio/output_muter.h"
#include "core/auth/auth_model.h"
#include "core/auth/auth_session.h"
#include "core/stores/actions_store.h"
#include "core/stores/ondrila_store.h"
#include "tests/core/auth/auth_test_support.h"
#include "tests/app/shell/fake_app_platform.h"
#include "tests/app/shell/request_lines.h"
#include "tests/core/audio/log_capture.h"

#include <QSet>
#include <QTest>
#include <QThread>

#include <condition_variable>
#include <mutex>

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
    EXPECT_TRUE(fakes.urlSchemeHandler->claimed.isEmpty());
    EXPECT_TRUE(fakes.sleeper.sleeps().empty());
    EXPECT_FALSE(environment.hotkeysRunning());
}

TEST_F(AppEnvironmentTest, StartRunsOnce)
{
    environment.start();
    environment.start();
    EXPECT_EQ(fakes.keySource->starts, 1);
    EXPECT_EQ(fakes.loginItem->enableCalls, 1);
    EXPECT_EQ(fakes.urlSchemeHandler->claimed, QStringList {environment.config().urlScheme});
    EXPECT_EQ(fakes.sleeper.sleeps().size(), 1u); // one watchdog
    EXPECT_TRUE(environment.hotkeysRunning());
}

TEST_F(AppEnvironmentTest, AFailedClaimOfTheLinksOnlyLogsWhy)
{
    fakes.urlSchemeHandler->outcome = {.ok = false, .message = QStringLiteral("Links of ondrila may not open Ondrila: read-only")};
    test::LogCapture log("com.ondrila.app.shell");
    environment.start();
    EXPECT_TRUE(log.contains(QStringLiteral("warning: Links of ondrila may not open Ondrila: read-only"))) << log.lines().join(u'\n').toStdString();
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

// Fault mended: compositing was read once, when the panels were made, and the desktop's Reduce
// Motion and Reduce Transparency reached no view.
TEST_F(AppEnvironmentTest, TheDesktopsLookReachesThePanelsLive)
{
    environment.start();
    const FloatingPanel& hud = environment.panels().hudPanel();
    EXPECT_EQ(viewEnvironment(hud), (ViewEnvironment {.compositing = true}));

    fakes.appearance->set({.highContrast = true, .gnomeAnimations = false});
    EXPECT_EQ(viewEnvironment(hud), (ViewEnvironment {.reduceMotion = true, .reduceTransparency = true}));

    fakes.panelWindows->compositing = false;
    fakes.panelWindows->inputRegions.clear();
    fakes.sleeper.elapse(); // one watchdog round
    EXPECT_EQ(viewEnvironment(hud),
              (ViewEnvironment {.reduceMotion = true, .reduceTransparency = true, .compositing = false}));
    EXPECT_TRUE(fakes.panelWindows->inputRegions.contains(hud.winId())) << "cut to its content again";
}

TEST_F(AppEnvironmentTest, PanelsBuiltAfterStartTakeTheDesktopsLook)
{
    fakes.appearance->set({.highContrast = true, .gnomeAnimations = false});
    environment.start();
    EXPECT_FALSE(environment.panels().hasBuiltPanels()) << "built once the event loop runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return environment.panels().hasBuiltPanels(); }));
    EXPECT_EQ(viewEnvironment(environment.panels().resultPanel()),
              (ViewEnvironment {.reduceMotion = true, .reduceTransparency = true}));
}

TEST_F(AppEnvironmentTest, AHUDShownBeforeThePanelsAreBuiltBuildsThemWithTheDesktopsLook)
{
    fakes.appearance->set({.highContrast = true, .gnomeAnimations = false});
    environment.start();
    environment.panels().showHUD(std::nullopt);
    ASSERT_TRUE(environment.panels().hasBuiltPanels());
    EXPECT_TRUE(environment.panels().hudPanel().isVisible());
    EXPECT_EQ(viewEnvironment(environment.panels().hudPanel()),
              (ViewEnvironment {.reduceMotion = true, .reduceTransparency = true}));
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

TEST_F(AppEnvironmentTest, TheHUDsPlanNoticesReachTheBillingModel)
{
    environment.start();
    int opened = 0;
    environment.openMainWindow = [&] { ++opened; };
    environment.sessionUI().showPlans();
    EXPECT_TRUE(environment.billing().showsPicker());
    EXPECT_EQ(opened, 1);
    // Signed out, the portal request is refused at once, and the model says so.
    environment.sessionUI().openPortal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return environment.billing().errorMessage().has_value(); }));
    EXPECT_FALSE(environment.billing().isOpeningPortal());
}

// Fault mended: the shutdown unmuted first, so a stalled sound server (tens of seconds) held back
// the clipboard and the keyring's writes until the session manager's kill took them. Now both
// are done before the sound server is first called.
TEST_F(AppEnvironmentTest, ShutdownRestoresTheClipboardAndLandsTheKeyringsWritesBeforeItUnmutes)
{
    fakes.outputDevices->mutedByUID = {{QStringLiteral("speakers"), false}};
    fakes.outputDevices->defaultUID = QStringLiteral("speakers");
    environment.outputMuter().muteOutput();
    fakes.clipboard->copyByUser(QStringLiteral("mine"));
    environment.pasteboard().paste(QStringLiteral("dictated"), FakeClipboard::targetPid, {10s});
    ASSERT_TRUE(environment.pasteboard().hasPendingRestore());
    bool landed = false;
    environment.platform().landSecrets = [&landed] { landed = true; };
    std::optional<std::pair<std::optional<QString>, bool>> atTheSoundServer; // the clipboard, landed
    fakes.outputDevices->onCall = [&] {
        if (!atTheSoundServer)
            atTheSoundServer.emplace(fakes.clipboard->text(), landed);
    };

    environment.shutdown();
    EXPECT_EQ(fakes.outputDevices->mutedByUID[QStringLiteral("speakers")], false);
    EXPECT_FALSE(environment.pasteboard().hasPendingRestore());
    EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("mine"));
    ASSERT_TRUE(atTheSoundServer);
    EXPECT_EQ(atTheSoundServer->first, QStringLiteral("mine")) << "the clipboard waited for the sound server";
    EXPECT_TRUE(atTheSoundServer->second) << "the keyring's writes waited for the sound server";
}

// The tray icon shows once start() returns: a stalled sound server must not hold it back with the
// unmute a previous run left owed, which is made on the sound server's thread instead.
TEST_F(AppEnvironmentTest, StartLeavesTheLeftoverMuteToTheSoundServersThread)
{
    const QString speakers = QStringLiteral("speakers");
    QSettings& defaults = *environment.platform().defaults;
    defaults.setValue(OutputMuter::backupKey, QStringList {speakers});
    defaults.sync();
    fakes.outputDevices->mutedByUID = {{speakers, true}};
    std::mutex mutex;
    std::condition_variable resumed;
    bool stalled = true;
    QSet<QThread*> callers;
    QThread* const gui = QThread::currentThread();
    fakes.outputDevices->onCall = [&] {
        std::unique_lock lock(mutex);
        callers.insert(QThread::currentThread());
        if (QThread::currentThread() != gui) // noted there instead of held
            resumed.wait(lock, [&] { return !stalled; });
    };

    environment.start();
    {
        std::lock_guard lock(mutex);
        stalled = false;
    }
    resumed.notify_all();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QSettings file(defaults.fileName(), defaults.format());
        return !file.contains(OutputMuter::backupKey);
    }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(fakes.outputDevices->writes, QStringList {QStringLiteral("unmute speakers")});
    EXPECT_FALSE(callers.contains(gui));
}

// The session manager waits for its save: the settings reach their file, and the keyring is sent
// what it has not stored without being waited on.
TEST_F(AppEnvironmentTest, ASaveForTheSessionWritesTheSettingsFileAndSendsTheKeyringsWrites)
{
    bool sent = false;
    bool landed = false;
    environment.platform().sendSecrets = [&sent] { sent = true; };
    environment.platform().landSecrets = [&landed] { landed = true; };
    environment.platform().defaults->setValue(QStringLiteral("hasCompletedOnboarding"), true);

    environment.saveForTheSession();
    QFile file(environment.platform().defaults->fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("hasCompletedOnboarding"));
    EXPECT_TRUE(sent);
    EXPECT_FALSE(landed);
}

TEST(AppEnvironmentStoreTest, AnUnusableDataFolderGivesTheInMemoryStore)
{
    struct Row {
        const char* name;
        bool blocked;
    };
    for (const Row& row : {Row {"usable", false}, Row {"a file stands where a folder should", true}}) {
        SCOPED_TRACE(row.name);
        test::FakeAppPlatform fakes;
        std::unique_ptr<AppPlatform> platform = fakes.make();
        if (row.blocked) {
            QFile blocker(fakes.dir.filePath(QStringLiteral("blocker")));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            platform->dataFolder = blocker.fileName();
        }
        AppEnvironment environment(test::FakeAppPlatform::config(), std::move(platform));
        EXPECT_EQ(environment.store().isInMemory(), row.blocked);
        EXPECT_TRUE(environment.store().mainContext().fetchActions().isEmpty());
    }
}

// A graph whose account session is restored at start(), with its account server noted.
struct SignedInGraph {
    SignedInGraph()
    {
        std::unique_ptr<AppPlatform> platform = fakes.make();
        const AuthSession session {QStringLiteral("a1"), QStringLiteral("r1"), AuthTime::now().plusSeconds(3600),
                                   AuthUser {QStringLiteral("user-1"), QStringLiteral("dev@ondrila.test")}};
        platform->secureStore->write(session.toJson(), QStringLiteral("session"));
        environment = std::make_unique<AppEnvironment>(test::FakeAppPlatform::config(true, server.url()),
                                                       std::move(platform));
    }

    SessionMachine::State state() const { return environment->coordinator().machine().state; }

    test::RequestLines server;
    test::FakeAppPlatform fakes;
    std::unique_ptr<AppEnvironment> environment;
};

TEST(SignedInEnvironmentTest, SignInRechecksPermissionsAndRefreshesQuickActions)
{
    struct Row {
        const char* name;
        bool accessibilityByThen;
    };
    for (const Row& row : {Row {"granted since launch", true}, Row {"still missing", false}}) {
        SCOPED_TRACE(row.name);
        SignedInGraph graph;
        AppEnvironment& environment = *graph.environment;
        environment.settings().setHasCompletedOnboarding(true);
        graph.fakes.accessibilityStatus->enabled = row.accessibilityByThen;

        environment.start();
        EXPECT_TRUE(environment.auth().isSignedIn());
        EXPECT_EQ(environment.permissions().accessibility(), row.accessibilityByThen);
        EXPECT_EQ(environment.settings().hasCompletedOnboarding(), row.accessibilityByThen);
        EXPECT_EQ(environment.settings().setupAccessOnly(), !row.accessibilityByThen);
        const QStringList wanted {QStringLiteral("GET /v1/actions HTTP/1.1"), QStringLiteral("GET /v1/me/actions HTTP/1.1"),
                                  QStringLiteral("GET /v1/billing/plans HTTP/1.1")};
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return std::all_of(wanted.begin(), wanted.end(),
                               [&](const QString& line) { return graph.server.lines().contains(line); });
        })) << graph.server.lines().join(u'|').toStdString();
    }
}

TEST(SignedInEnvironmentTest, TheLaunchShowsNoSignedOutStateWhileTheSavedSessionIsRead)
{
    test::RequestLines server;
    test::FakeAppPlatform fakes;
    std::unique_ptr<AppPlatform> platform = fakes.make();
    platform->sessionRestore = SupabaseSession::Restore::inBackground;
    const AuthSession session {QStringLiteral("a1"), QStringLiteral("r1"), AuthTime::now().plusSeconds(3600),
                               AuthUser {QStringLiteral("user-1"), QStringLiteral("dev@ondrila.test")}};
    auto keyring = std::make_shared<test::FailingSecureStore>(); // a keyring that answers later
    keyring->failingWrites = false;
    keyring->holdingReads = true;
    keyring->items.insert(QStringLiteral("session"), session.toJson());
    platform->secureStore = keyring;
    fakes.accessibilityStatus->enabled = true;
    AppEnvironment environment(test::FakeAppPlatform::config(true, server.url()), std::move(platform));
    QStringList lines;
    QObject::connect(&environment, &AppEnvironment::statusChanged, [&] { lines.append(environment.statusText()); });

    environment.start();
    EXPECT_TRUE(environment.auth().isRestoring());
    EXPECT_NE(environment.statusText(), QStringLiteral("Signed out"));
    keyring->releaseReads();
    EXPECT_TRUE(QTest::qWaitFor([&] { return environment.auth().isSignedIn(); }));
    EXPECT_FALSE(lines.contains(QStringLiteral("Signed out"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.lines().contains(QStringLiteral("GET /v1/billing/plans HTTP/1.1")); }))
        << "the sign-in reaction ran";
}

TEST(SignedInEnvironmentTest, SignOutClosesSettingsAndSelectsHome)
{
    SignedInGraph graph;
    AppEnvironment& environment = *graph.environment;
    environment.start();
    environment.openMainWindow = [] {};
    environment.openSettings(SettingsPage::account);
    environment.setSidebarSelection(SidebarSection::history);
    environment.billing().showPlans();
    UserAction mine;
    mine.id = QStringLiteral("mine-1");
    mine.label = QStringLiteral("Shorter");
    environment.actions().cacheMine({mine});
    ASSERT_EQ(environment.actions().mine().size(), 1);

    QCoro::Task<> signOut = environment.auth().signOut();
    EXPECT_FALSE(environment.auth().isSignedIn());
    EXPECT_FALSE(environment.showsSettings());
    EXPECT_FALSE(environment.billing().showsPicker());
    EXPECT_EQ(environment.sidebarSelection(), SidebarSection::home);
    EXPECT_TRUE(environment.actions().mine().isEmpty());
}

QCoro::Task<> holdUntilCancelled(std::shared_ptr<Channel<bool>> gate, SessionCoordinator::ModeRequest request)
{
    const std::optional<bool> opened = co_await gate->next(request.stop);
    Q_UNUSED(opened);
}

TEST(SignedInEnvironmentTest, SleepDuringProcessingEndsTheSession)
{
    using Output = FnGestureRecognizer::Output;
    SignedInGraph graph;
    AppEnvironment& environment = *graph.environment;
    environment.start();
    const auto gate = Channel<bool>::create();
    bool working = false;
    const SessionCoordinator::ModeWork hold = [gate, &working](SessionCoordinator::ModeRequest request) {
        working = true;
        return holdUntilCancelled(gate, std::move(request));
    };
    SessionCoordinator& coordinator = environment.coordinator();
    coordinator.setModeWork(SessionMachine::Chord::dictate, hold);
    for (const SessionMachine::Event& event :
         {SessionMachine::Event::gesture(Output::pressBegan()),
          SessionMachine::Event::gesture(Output::pressed(SessionMachine::Chord::dictate))}) {
        QCoro::Task<> sent = coordinator.send(event);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&working] { return working; }, 5000)) << "listening never began";
    QCoro::Task<> stopped = coordinator.send(SessionMachine::Event::timeLimit());
    QCoreApplication::processEvents();
    ASSERT_EQ(graph.state(), SessionMachine::State::processing(SessionMachine::Chord::dictate));

    test::LogCapture log("com.ondrila.app.session");
    graph.fakes.sleepWatcher->sleep();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.lines(), QStringList {QStringLiteral("info: Session ended by system sleep in processing(dictate)")});
    EXPECT_EQ(graph.state(), SessionMachine::State::idle());
}

} // namespace
} // namespace ondrila
