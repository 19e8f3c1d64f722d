#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/e2e_test.h"
#include "tests/e2e/session_manager.h"
#include "tests/e2e/set_up_user.h"
#include "tests/e2e/speakers.h"
#include "tests/support/private_x_server.h"
#include "tests/support/spin_until.h"
#include "tests/support/stopped_keyring.h"
#include "tests/support/stopped_sound_server.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <future>
#include <optional>
#include <thread>

#include <csignal>

#include <X11/SM/SM.h>

namespace ondrila::e2e {
namespace {

using ShellTest = EndToEndTest;

void waitForTheSessionRead(const EndToEndDesktop& desktop)
{
    ASSERT_TRUE(test::spinUntil([&] { return !desktop.requestsTo(QStringLiteral("/v1/me")).isEmpty(); },
                                EndToEndDesktop::patienceMs))
        << "the program never read its session";
}

// The server refuses the token at a dictation's warm-up: the program refreshes the session, and
// warms up again with the new token, which `refreshed` gets as the server received it.
void refreshAtTheWarmUp(EndToEndDesktop& desktop, QByteArray& refreshed)
{
    const QString warm = QStringLiteral("/v1/warm");
    desktop.server.pushFault({.path = warm, .status = 401});
    ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD showed";
    ASSERT_TRUE(test::spinUntil([&] { return desktop.requestsTo(warm).size() == 2; }, EndToEndDesktop::patienceMs))
        << "the session was not refreshed\n" << desktop.program.log().toStdString();
    refreshed = desktop.requestsTo(warm).last().authorization;
    ASSERT_NE(refreshed, desktop.requestsTo(warm).first().authorization);
}

// Fault mended: on a desktop without a tray (as the test desktop is) nothing quit the program.
TEST_F(ShellTest, CtrlQInTheMainWindowEndsTheProgramWithoutATray)
{
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Ondrila"))) << "the main window did not open";
    desktop.input.press("Control_L");
    desktop.input.tap("q");
    desktop.input.release("Control_L");
    ASSERT_TRUE(desktop.program.waitForExit()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(desktop.program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desktop.program.process().exitCode(), 0);
}

// Without a tray the window's own menu offers the way out: its "Quit Ondrila" ends the program
// mid-dictation and gives the output back.
TEST_F(ShellTest, TheWindowMenusQuitEndsTheProgramWithoutATray)
{
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Ondrila"))) << "the main window did not open";
    const auto unmute = qScopeGuard(unmuteSpeakers);
    ASSERT_FALSE(speakersMuted());
    ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD showed";
    ASSERT_TRUE(QTest::qWaitFor(speakersMuted, 5000)) << "the output was never muted";

    // The window and its menu share the name: the menu is the smaller of the two.
    std::optional<QRect> menu;
    for (const QRect& place : AccessibleTree(desktop.program.pid()).findAll(QStringLiteral("Ondrila"))) {
        if (!menu || place.width() * place.height() < menu->width() * menu->height())
            menu = place;
    }
    ASSERT_TRUE(menu);
    desktop.input.click(menu->center());
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Quit Ondrila"))) << "the menu holds no Quit";
    ASSERT_TRUE(speakersMuted()) << "the dictation ended before the Quit";
    ASSERT_TRUE(desktop.click(QStringLiteral("Quit Ondrila")));
    ASSERT_TRUE(desktop.program.waitForExit()) << "the menu's Quit did not end the program";
    EXPECT_EQ(desktop.program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desktop.program.process().exitCode(), 0);
    EXPECT_FALSE(speakersMuted());
}

// What a sanitiser or the C library reports of a broken heap or an undefined operation.
bool reportsAFault(const QString& log)
{
    for (const char* report : {"Sanitizer", "runtime error:", "corrupted", "double free", "free(): invalid"}) {
        if (log.contains(QLatin1String(report)))
            return true;
    }
    return false;
}

// Faults mended: the key source's connection ended the process from its own thread when the X
// server went away, while the main thread ended it too; and a logout (a termination signal, the
// X server gone a few milliseconds later) found the key source's thread still reading what exit()
// had destroyed. Either crashed in the exit handlers now and then.
TEST(DisplayLossTest, LosingTheXServerEndsTheProgramWithoutACrash)
{
    struct Variant {
        const char* name;
        bool terminateFirst;
        int runs;
    };
    for (const Variant variant : {Variant {"a logout: quit, then the X server killed 0-50 ms later", true, 15},
                                  Variant {"the X server killed", false, 5}}) {
        for (int run = 0; run < variant.runs; ++run) {
            const int delayMs = variant.terminateFirst ? run * 50 / (variant.runs - 1) : 0;
            SCOPED_TRACE(std::string(variant.name) + ", run " + std::to_string(run + 1) + ", " + std::to_string(delayMs) + " ms");
            test::PrivateXServer server;
            ASSERT_TRUE(server.isRunning()) << server.failure();
            const QByteArray display = qgetenv("DISPLAY");
            qputenv("DISPLAY", server.name());
            test::OndrilaProgram program;
            const bool started = program.start();
            qputenv("DISPLAY", display);
            ASSERT_TRUE(started) << program.log().toStdString();

            if (variant.terminateFirst) {
                ::kill(pid_t(program.pid()), SIGTERM);
                QThread::msleep(delayMs);
            }
            server.kill();
            ASSERT_TRUE(program.waitForExit()) << program.log().toStdString();
            EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << "ended by signal " << program.process().exitCode() << "\n" << program.log().toStdString();
            // 1 when the display went away before the quit was taken.
            EXPECT_LE(program.process().exitCode(), 1) << program.log().toStdString();
            EXPECT_FALSE(reportsAFault(program.log())) << program.log().toStdString();
        }
    }
}

// The whole end-to-end desktop on the test's own X server, which the test then takes away.
::testing::AssertionResult startDesktopOn(const test::PrivateXServer& server, std::optional<EndToEndDesktop>& desktop)
{
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", server.name());
    desktop.emplace();
    QString why;
    const bool started = desktop->start(why);
    qputenv("DISPLAY", display);
    return started ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << why.toStdString();
}

// The program put the output back on its way out when the X server went away mid-dictation.
TEST(DisplayLossTest, LosingTheXServerDuringADictationUnmutesTheOutput)
{
    test::PrivateXServer server;
    ASSERT_TRUE(server.isRunning()) << server.failure();
    std::optional<EndToEndDesktop> desktop;
    ASSERT_TRUE(startDesktopOn(server, desktop));
    const auto unmute = qScopeGuard(unmuteSpeakers);
    ASSERT_FALSE(speakersMuted());

    ASSERT_TRUE(desktop->waitForPanel(desktop->pressDictate())) << "no HUD showed";
    ASSERT_TRUE(QTest::qWaitFor(speakersMuted, EndToEndDesktop::patienceMs)) << "the output was never muted";
    server.kill();
    ASSERT_TRUE(desktop->program.waitForExit()) << desktop->program.log().toStdString();
    EXPECT_EQ(desktop->program.process().exitStatus(), QProcess::NormalExit) << desktop->program.log().toStdString();
    EXPECT_FALSE(speakersMuted()) << desktop->program.log().toStdString();
}

// Fault mended: a thread inside XOpenDisplay when the X server went away ended the process
// itself, so the shutdown ran there beside the main thread ("ended by signal 11"). The first run's
// permissions step polls the permissions meanwhile (as Settings does), and a dictation listens.
TEST(DisplayLossTest, LosingTheXServerAtAnyMomentWithThePermissionsPolledAndADictationListeningPutsAllBack)
{
    const auto unmute = qScopeGuard(unmuteSpeakers);
    for (int run = 0; run < 3; ++run) {
        const int delayMs = QRandomGenerator::global()->bounded(1500);
        SCOPED_TRACE("run " + std::to_string(run + 1) + ", the X server killed " + std::to_string(delayMs)
                     + " ms after the output was muted");
        test::PrivateXServer server;
        ASSERT_TRUE(server.isRunning()) << server.failure();
        std::optional<EndToEndDesktop> desktop;
        ASSERT_TRUE(startDesktopOn(server, desktop));
        ASSERT_TRUE(desktop->waitForText(QStringLiteral("Allowed"))) << "the permissions are not polled";
        ASSERT_TRUE(desktop->waitForPanel(desktop->pressDictate())) << "no HUD showed";
        ASSERT_TRUE(QTest::qWaitFor(speakersMuted, 5000)) << "the output was never muted";

        QTest::qWait(delayMs);
        server.kill();
        ASSERT_TRUE(desktop->program.waitForExit()) << desktop->program.log().toStdString();
        EXPECT_EQ(desktop->program.process().exitStatus(), QProcess::NormalExit)
            << "ended by signal " << desktop->program.process().exitCode() << "\n" << desktop->program.log().toStdString();
        EXPECT_FALSE(speakersMuted()) << desktop->program.log().toStdString();
        EXPECT_TRUE(desktop->program.log().contains(QStringLiteral("Done; putting back the output mute")))
            << desktop->program.log().toStdString();
    }
}

// Waits until one of the program's showing elements has this name, or the program has ended.
bool showsOrEnded(EndToEndDesktop& desktop, const QString& name)
{
    return test::spinUntil(
        [&] { return desktop.program.process().state() == QProcess::NotRunning || desktop.waitForShowing(name, 100); },
        EndToEndDesktop::patienceMs);
}

// Faults mended: a mute posted to the sound server's thread just before the quit landed after the
// shutdown's unmute, and the workers' jobs (a write into the stopped editor, the jobs queued
// behind it, the upload) ran on into exit(), beside the destructors of the statics they use. The
// program is asked to end at a random moment from the Dictate key-down to 1 s after the stop key,
// with the editor stopped for a second after the stop key: by a quit (a termination signal) or by
// a logout (the signal, then the X server killed 0-50 ms later).
TEST(ShutdownTest, AQuitOrALogoutDuringADictationIntoAStoppedEditorEndsCleanlyWithTheSoundBack)
{
    using namespace std::chrono_literals;
    const auto unmute = qScopeGuard(unmuteSpeakers);
    constexpr int runs = 8;
    for (int run = 0; run < runs; ++run) {
        // Each kind of end in turn, from the key-down and from the stop key.
        const bool logout = run % 2 == 1;
        const bool fromStop = run / 2 % 2 == 1;
        const auto delay = std::chrono::milliseconds(QRandomGenerator::global()->bounded(fromStop ? 1001 : 1500));
        const auto serverDelay = std::chrono::milliseconds(QRandomGenerator::global()->bounded(51));
        SCOPED_TRACE("run " + std::to_string(run + 1) + ": " + (logout ? "a logout" : "a quit") + " "
                     + std::to_string(delay.count()) + " ms after the " + (fromStop ? "stop key" : "key-down")
                     + (logout ? ", the X server killed " + std::to_string(serverDelay.count()) + " ms later" : ""));
        test::PrivateXServer server;
        ASSERT_TRUE(server.isRunning()) << server.failure();
        std::optional<EndToEndDesktop> desktop;
        ASSERT_TRUE(startDesktopOn(server, desktop));
        ASSERT_FALSE(speakersMuted());
        desktop->prepareEditor(QStringLiteral("Hello"));
        const auto program = pid_t(desktop->program.pid());
        const auto editor = pid_t(desktop->editor.pid());
        const auto xServer = pid_t(server.pid());

        std::promise<EndToEndDesktop::TimePoint> stopKey;
        const EndToEndDesktop::TimePoint down = desktop->pressDictate();
        std::thread ending([&, stopped = stopKey.get_future()]() mutable {
            std::this_thread::sleep_until((fromStop ? stopped.get() : down) + delay);
            ::kill(program, SIGTERM);
            if (logout) {
                std::this_thread::sleep_for(serverDelay);
                ::kill(xServer, SIGKILL);
            }
        });
        // The steps go on whether or not the program is still there to take them.
        showsOrEnded(*desktop, QStringLiteral("Dictating"));
        desktop->speak();
        stopKey.set_value(desktop->pressDictate());
        ::kill(editor, SIGSTOP);
        test::spinUntil([] { return false; }, 1000);
        ::kill(editor, SIGCONT);
        ending.join();

        ASSERT_TRUE(desktop->program.waitForExit()) << desktop->program.log().toStdString();
        EXPECT_EQ(desktop->program.process().exitStatus(), QProcess::NormalExit)
            << "ended by signal " << desktop->program.process().exitCode() << "\n" << desktop->program.log().toStdString();
        EXPECT_LE(desktop->program.process().exitCode(), 1) << desktop->program.log().toStdString();
        EXPECT_FALSE(reportsAFault(desktop->program.log())) << desktop->program.log().toStdString();
        EXPECT_FALSE(speakersMuted()) << desktop->program.log().toStdString();
        unmuteSpeakers(); // for the next run, after a failure
    }
}

// A logout under a session manager (GNOME's, Xfce's, any X one) ends the program with the
// manager's "Die" mid-dictation: the same shutdown runs as for the menu's Quit.
TEST(SessionManagerTest, ItsDieMidDictationEndsTheProgramWithTheSoundBack)
{
    SessionManager manager;
    ASSERT_TRUE(manager.isListening()) << manager.failure().toStdString();
    EndToEndDesktop desktop;
    desktop.program.extraEnvironment.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(manager.address()));
    QString why;
    ASSERT_TRUE(desktop.start(why)) << why.toStdString();
    ASSERT_TRUE(manager.waitForClient(EndToEndDesktop::patienceMs)) << "the program never joined the session";
    const auto unmute = qScopeGuard(unmuteSpeakers);
    ASSERT_FALSE(speakersMuted());
    ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD showed";
    ASSERT_TRUE(QTest::qWaitFor(speakersMuted, EndToEndDesktop::patienceMs)) << "the output was never muted";

    manager.die();
    ASSERT_TRUE(desktop.program.waitForExit()) << "the session's end did not end the program\n"
                                               << desktop.program.log().toStdString();
    EXPECT_EQ(desktop.program.process().exitStatus(), QProcess::NormalExit) << desktop.program.log().toStdString();
    EXPECT_EQ(desktop.program.process().exitCode(), 0) << desktop.program.log().toStdString();
    EXPECT_FALSE(speakersMuted()) << desktop.program.log().toStdString();
    EXPECT_TRUE(desktop.program.log().contains(QStringLiteral("Done; putting back the output mute")))
        << desktop.program.log().toStdString();
}

// A session manager that saves the session while the user works (a checkpoint of the user's data
// or of the program's state), or begins a logout that is then cancelled, leaves the program
// running: a dictation under way goes on to insert its text, and the manager hears that the save
// is done and that the program is never to be restarted (the autostart entry starts it), from the
// save it asks for as the program joins the session on. Only its "Die" ends the program.
TEST(SessionManagerTest, ACheckpointOrACancelledLogoutMidDictationKeepsTheProgramRunning)
{
    SessionManager manager;
    ASSERT_TRUE(manager.isListening()) << manager.failure().toStdString();
    EndToEndDesktop desktop;
    desktop.program.extraEnvironment.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(manager.address()));
    QString why;
    ASSERT_TRUE(desktop.start(why)) << why.toStdString();
    ASSERT_TRUE(manager.waitForClient(EndToEndDesktop::patienceMs))
        << "the program never joined the session, or never finished the save asked of it then";
    EXPECT_EQ(manager.restartHint(), SmRestartNever) << "from the save asked as the program joined";
    const auto unmute = qScopeGuard(unmuteSpeakers);
    ASSERT_FALSE(speakersMuted());

    using enum SessionManager::SaveType;
    struct Save {
        const char* name;
        SessionManager::SaveType type;
        bool logout;
    };
    for (const Save save : {Save {"a checkpoint", global, false}, Save {"a checkpoint of the program's state", local, false},
                            Save {"a logout, then cancelled", global, true}}) {
        SCOPED_TRACE(save.name);
        desktop.prepareEditor(QStringLiteral("Hello"));
        ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD showed";
        ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
        ASSERT_TRUE(QTest::qWaitFor(speakersMuted, EndToEndDesktop::patienceMs)) << "the output was never muted";

        ASSERT_TRUE(manager.save(save.type, save.logout, EndToEndDesktop::patienceMs))
            << "the program did not finish its save\n" << desktop.program.log().toStdString();
        if (save.logout)
            manager.cancelShutdown();
        EXPECT_EQ(manager.restartHint(), SmRestartNever);
        ASSERT_TRUE(desktop.speak());
        desktop.pressDictate();
        EXPECT_TRUE(desktop.waitForEditorText(QStringLiteral("Hello and then some.")))
            << desktop.editorText().toStdString() << "\n" << desktop.program.log().toStdString();
        ASSERT_EQ(desktop.program.process().state(), QProcess::Running)
            << "the save ended the program\n" << desktop.program.log().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([] { return !speakersMuted(); }, EndToEndDesktop::patienceMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.panels.anyMapped(); }, EndToEndDesktop::patienceMs))
            << "the dictation never ended";
    }

    ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD showed";
    ASSERT_TRUE(QTest::qWaitFor(speakersMuted, EndToEndDesktop::patienceMs)) << "the output was never muted";
    manager.die();
    ASSERT_TRUE(desktop.program.waitForExit()) << "the session's end did not end the program\n"
                                               << desktop.program.log().toStdString();
    EXPECT_EQ(desktop.program.process().exitCode(), 0) << desktop.program.log().toStdString();
    EXPECT_FALSE(speakersMuted()) << desktop.program.log().toStdString();
}

// A session manager's save while the program runs lands what a kill would lose: the session the
// program refreshed while the keyring was stopped, whose write it saw fail, is sent to the keyring
// again by the checkpoint, and nothing else sends it (the keyring kept its name on the bus). The
// keyring took the stalled write late, as it ran again: the test takes it out before the save.
TEST(SessionManagerTest, ACheckpointSendsTheKeyringTheWriteThatWaitsWithTheProgramRunning)
{
    SessionManager manager;
    ASSERT_TRUE(manager.isListening()) << manager.failure().toStdString();
    EndToEndDesktop desktop;
    desktop.refreshableSession = true;
    desktop.program.extraEnvironment.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(manager.address()));
    QString why;
    ASSERT_TRUE(desktop.start(why)) << why.toStdString();
    ASSERT_TRUE(manager.waitForClient(EndToEndDesktop::patienceMs)) << "the program never joined the session";
    const auto unmute = qScopeGuard(unmuteSpeakers);
    ASSERT_NO_FATAL_FAILURE(waitForTheSessionRead(desktop));

    QByteArray refreshed; // the refreshed session's token, as the server received it
    {
        test::StoppedKeyring keyring;
        ASSERT_TRUE(keyring.stopped) << "needs the session's Secret Service";
        ASSERT_NO_FATAL_FAILURE(refreshAtTheWarmUp(desktop, refreshed));
        ASSERT_TRUE(test::spinUntil(
            [&] { return desktop.program.log().contains(QStringLiteral("Couldn't save \"session\" in the keyring")); }, 60'000))
            << "the keyring write never failed\n" << desktop.program.log().toStdString();
        desktop.pressEscape();
    }
    storedAccessToken(); // answered once the keyring has run what it held
    removeSession();
    ASSERT_EQ(storedAccessToken(), std::nullopt);

    ASSERT_TRUE(manager.save(SessionManager::SaveType::global, false, EndToEndDesktop::patienceMs))
        << "the program did not finish its save\n" << desktop.program.log().toStdString();
    EXPECT_TRUE(test::spinUntil(
        [&] {
            const std::optional<QString> stored = storedAccessToken();
            return stored && refreshed.endsWith(stored->toUtf8());
        },
        EndToEndDesktop::patienceMs))
        << "the save did not send the keyring the refreshed session\n" << desktop.program.log().toStdString();
    EXPECT_EQ(desktop.program.process().state(), QProcess::Running) << desktop.program.log().toStdString();
}

// A session manager kills a program that takes more than a few seconds to end. The session was
// refreshed during the run while the keyring was stopped, so its write still waits when the quit
// begins; the keyring answers a moment into the quit, the stopped sound server never. The shutdown
// lands the write before it turns to the sound server, so a kill a second in loses neither the
// session nor the clipboard: the next launch finds the refreshed session, and puts back the
// output, still muted.
TEST(ShutdownTest, AKillASecondIntoAQuitWithTheSoundServerStoppedLosesNothing)
{
    using namespace std::chrono_literals;
    const QString me = QStringLiteral("/v1/me");
    EndToEndDesktop desktop;
    desktop.refreshableSession = true;
    QString why;
    ASSERT_TRUE(desktop.start(why)) << why.toStdString();
    const auto unmute = qScopeGuard(unmuteSpeakers);
    ASSERT_FALSE(speakersMuted());
    ASSERT_NO_FATAL_FAILURE(waitForTheSessionRead(desktop));

    QByteArray refreshed; // the refreshed session's token, as the server received it
    {
        test::StoppedKeyring keyring;
        ASSERT_TRUE(keyring.stopped) << "needs the session's Secret Service";
        ASSERT_NO_FATAL_FAILURE(refreshAtTheWarmUp(desktop, refreshed));
        ASSERT_TRUE(QTest::qWaitFor(speakersMuted, EndToEndDesktop::patienceMs)) << "the output was never muted";

        test::StoppedSoundServer soundServer;
        ASSERT_TRUE(soundServer.stopped) << "needs the test run's sound server pid";
        const auto program = pid_t(desktop.program.pid());
        ::kill(program, SIGTERM);
        QTimer keyringAnswers;
        keyringAnswers.setSingleShot(true);
        QObject::connect(&keyringAnswers, &QTimer::timeout, [&keyring] { keyring.resume(); });
        keyringAnswers.start(300ms);
        const bool pastTheKeyring = test::spinUntil(
            [&] { return desktop.program.log().contains(QStringLiteral("Done; putting back the output mute")); }, 1300);
        ::kill(program, SIGKILL);
        ASSERT_TRUE(desktop.program.waitForExit());
        EXPECT_TRUE(pastTheKeyring) << "the clipboard and the keyring were not done a second after the keyring answered\n"
                                    << desktop.program.log().toStdString();
    }
    EXPECT_TRUE(speakersMuted()) << "the unmute went through the stopped server";

    const qsizetype accountRequests = desktop.requestsTo(me).size();
    ASSERT_TRUE(desktop.restart(why)) << why.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return !speakersMuted(); }, EndToEndDesktop::patienceMs))
        << "the next launch did not put the output back\n"
        << desktop.program.log().toStdString();
    // The server takes only the refreshed session's token; an older one would end the session.
    EXPECT_TRUE(test::spinUntil(
        [&] {
            const QList<DevRequest> asked = desktop.requestsTo(me);
            return asked.size() > accountRequests && asked.last().authorization == refreshed;
        },
        EndToEndDesktop::patienceMs))
        << "the next launch did not find the refreshed session\n"
        << desktop.program.log().toStdString();
}

} // namespace
} // namespace ondrila::e2e
