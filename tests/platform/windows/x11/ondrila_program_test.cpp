#include "tests/support/ondrila_program.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_window_property.h"

#include <X11/Xatom.h>

namespace ondrila {
namespace {

constexpr int serviceTimeout = 10000;

// The built program, running on the test's X display with a home and runtime folder of its own.
class OndrilaProgramTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.start()) << program.log().toStdString(); }

    // A later launch of the program with these arguments; its exit status.
    int launchAgain(const QStringList& arguments)
    {
        QProcess later;
        later.setProcessEnvironment(program.process().processEnvironment());
        later.start(QStringLiteral(ONDRILA_APP_PATH), arguments);
        if (!later.waitForFinished(serviceTimeout))
            return -1;
        return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
    }

    bool logged(const QString& line)
    {
        return QTest::qWaitFor([&] { return program.log().contains(line); }, serviceTimeout);
    }

    // The log lines of one category, in order.
    QStringList linesOf(const QString& category) const
    {
        QStringList found;
        for (const QString& line : program.log().split(u'\n')) {
            if (line.startsWith(category + QStringLiteral(": ")))
                found.append(line.mid(category.size() + 2));
        }
        return found;
    }

    // The program's windows that the window manager lists; with `close`, each is asked to close
    // as its close button does.
    int programWindows(bool close = false)
    {
        Display* display = openX11Display({});
        if (!display)
            return -1;
        const Window root = DefaultRootWindow(display);
        const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
        const Atom closeWindow = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
        int found = 0;
        for (const unsigned long window : x11Cardinals(display, root, clientList, XA_WINDOW, 1024)) {
            if (x11ProcessOf(display, window) != program.pid())
                continue;
            ++found;
            if (!close)
                continue;
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = closeWindow;
            event.xclient.format = 32;
            event.xclient.data.l[0] = CurrentTime;
            event.xclient.data.l[1] = 2; // from a pager or a test
            XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        }
        XSync(display, False);
        XCloseDisplay(display);
        return found;
    }

    test::OndrilaProgram program;
};

TEST_F(OndrilaProgramTest, ClosingTheWindowKeepsTheProgramRunning)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return programWindows() > 0; }, serviceTimeout));
    programWindows(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return programWindows() == 0; }, serviceTimeout));
    EXPECT_EQ(program.process().state(), QProcess::Running) << program.log().toStdString();

    EXPECT_EQ(launchAgain({}), 0); // the running program takes the reopen
    EXPECT_TRUE(QTest::qWaitFor([&] { return programWindows() > 0; }, serviceTimeout));
    EXPECT_EQ(program.process().state(), QProcess::Running);
}

TEST_F(OndrilaProgramTest, URLsOfALaterLaunchReachTheRunningProgramInOrder)
{
    EXPECT_EQ(launchAgain({QStringLiteral("ondrila://first/one?secret=1"),
                           QStringLiteral("ondrila://auth/handoff?code=c0de&state=s7ate"),
                           QStringLiteral("https://example.com/auth/handoff?code=c0de&state=s7ate")}),
              0);
    ASSERT_TRUE(logged(QStringLiteral("com.ondrila.app.auth: Sign-in handoff received"))) << program.log().toStdString();
    ASSERT_TRUE(logged(QStringLiteral("https://example.com"))) << program.log().toStdString();
    EXPECT_EQ(linesOf(QStringLiteral("com.ondrila.app.delegate")),
              (QStringList {
                  QStringLiteral("Ignored a URL that is not the program's: \"ondrila://first/one\""),
                  QStringLiteral("Sign-in handoff received: \"ondrila://auth/handoff\""),
                  QStringLiteral("Ignored a URL that is not the program's: \"https://example.com/auth/handoff\""),
              }));
    EXPECT_FALSE(program.log().contains(QStringLiteral("c0de")) || program.log().contains(QStringLiteral("secret")));
    EXPECT_EQ(program.process().state(), QProcess::Running);
}

// The system's quit requests: each runs the shutdown work and exits 0.
class OndrilaProgramQuitTest : public OndrilaProgramTest, public testing::WithParamInterface<int> {};

TEST_P(OndrilaProgramQuitTest, ShutsDownAndExitsZero)
{
    const int signal = GetParam();
    ASSERT_EQ(::kill(static_cast<pid_t>(program.pid()), signal), 0);
    ASSERT_TRUE(program.waitForExit()) << program.log().toStdString();
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    const QStringList shell = linesOf(QStringLiteral("com.ondrila.app.shell"));
    EXPECT_TRUE(shell.contains(QStringLiteral("Putting back the Fn key setting and the clipboard, landing the keyring's writes")))
        << program.log().toStdString();
    EXPECT_TRUE(shell.contains(QStringLiteral("Done; putting back the output mute"))) << program.log().toStdString();
    const QStringList launch = linesOf(QStringLiteral("com.ondrila.app.launch"));
    EXPECT_TRUE(launch.contains(QStringLiteral("System quit: SIG") + QString::fromLatin1(sigabbrev_np(signal))));
    ASSERT_FALSE(launch.isEmpty());
    EXPECT_EQ(launch.last(), QStringLiteral("Shut down"));
}

INSTANTIATE_TEST_SUITE_P(Signals, OndrilaProgramQuitTest, testing::Values(SIGTERM, SIGHUP, SIGINT));

} // namespace
} // namespace ondrila
