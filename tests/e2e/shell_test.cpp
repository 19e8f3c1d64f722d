#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/e2e_test.h"
#include "tests/support/private_x_server.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>

#include <optional>

#include <csignal>

namespace ondrila::e2e {
namespace {

using ShellTest = EndToEndTest;

bool outputMuted()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-sink-mute"), QStringLiteral("@DEFAULT_SINK@")});
    pactl.waitForFinished(5000);
    return pactl.readAllStandardOutput().contains("yes");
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
    const auto unmute = qScopeGuard([] {
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")});
    });
    ASSERT_FALSE(outputMuted());
    ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD showed";
    ASSERT_TRUE(QTest::qWaitFor(outputMuted, 5000)) << "the output was never muted";

    // The window and its menu share the name: the menu is the smaller of the two.
    std::optional<QRect> menu;
    for (const QRect& place : AccessibleTree(desktop.program.pid()).findAll(QStringLiteral("Ondrila"))) {
        if (!menu || place.width() * place.height() < menu->width() * menu->height())
            menu = place;
    }
    ASSERT_TRUE(menu);
    desktop.input.click(menu->center());
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Quit Ondrila"))) << "the menu holds no Quit";
    ASSERT_TRUE(outputMuted()) << "the dictation ended before the Quit";
    ASSERT_TRUE(desktop.click(QStringLiteral("Quit Ondrila")));
    ASSERT_TRUE(desktop.program.waitForExit()) << "the menu's Quit did not end the program";
    EXPECT_EQ(desktop.program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desktop.program.process().exitCode(), 0);
    EXPECT_FALSE(outputMuted());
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
    const auto unmute = qScopeGuard([] {
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")});
    });
    ASSERT_FALSE(outputMuted());

    ASSERT_TRUE(desktop->waitForPanel(desktop->pressDictate())) << "no HUD showed";
    ASSERT_TRUE(QTest::qWaitFor(outputMuted, EndToEndDesktop::patienceMs)) << "the output was never muted";
    server.kill();
    ASSERT_TRUE(desktop->program.waitForExit()) << desktop->program.log().toStdString();
    EXPECT_EQ(desktop->program.process().exitStatus(), QProcess::NormalExit) << desktop->program.log().toStdString();
    EXPECT_FALSE(outputMuted()) << desktop->program.log().toStdString();
}

// Fault mended: a thread inside XOpenDisplay when the X server went away ended the process
// itself, so the shutdown ran there beside the main thread ("ended by signal 11"). The first run's
// permissions step polls the permissions meanwhile (as Settings does), and a dictation listens.
TEST(DisplayLossTest, LosingTheXServerAtAnyMomentWithThePermissionsPolledAndADictationListeningPutsAllBack)
{
    const auto unmute = qScopeGuard([] {
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")});
    });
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
        ASSERT_TRUE(QTest::qWaitFor(outputMuted, 5000)) << "the output was never muted";

        QTest::qWait(delayMs);
        server.kill();
        ASSERT_TRUE(desktop->program.waitForExit()) << desktop->program.log().toStdString();
        EXPECT_EQ(desktop->program.process().exitStatus(), QProcess::NormalExit)
            << "ended by signal " << desktop->program.process().exitCode() << "\n" << desktop->program.log().toStdString();
        EXPECT_FALSE(outputMuted()) << desktop->program.log().toStdString();
        EXPECT_TRUE(desktop->program.log().contains(
            QStringLiteral("Putting back the Fn key setting, the output mute and the clipboard")))
            << desktop->program.log().toStdString();
    }
}

} // namespace
} // namespace ondrila::e2e
