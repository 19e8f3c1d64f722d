#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/app/input/desktop/terminal_prompt.h"
#include "tests/core/async/task_wait.h"
#include "tests/support/spin_until.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

#include <signal.h>

namespace ondrila {
namespace {

struct Terminal {
    const char* name;
    QStringList command;
};

void PrintTo(const Terminal& value, std::ostream* out)
{
    *out << value.name;
}

class TerminalPasteDesktopTest : public ::testing::TestWithParam<Terminal> {};

// xterm pastes PRIMARY with Shift+Insert; VTE terminals and Konsole ask for CLIPBOARD at
// Ctrl+Shift+V. GNOME Terminal reads the clipboard's new list of formats as it changes and pastes
// nothing at a key that comes before that read.
TEST_P(TerminalPasteDesktopTest, DictatedTextReachesThePromptAndBothSelectionsComeBack)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("the user's clipboard"), QClipboard::Clipboard);
    clipboard->setText(QStringLiteral("the user's selection"), QClipboard::Selection);

    const QString dictated = QStringLiteral("echo ok");
    test::TerminalPrompt terminal(int(dictated.size()), GetParam().command);
    ASSERT_TRUE(test::spinUntil([&] { return terminal.ready(); }, 10000)) << "the terminal's shell never started";
    std::optional<FocusSnapshot> snapshot;
    ASSERT_TRUE(test::spinUntil(
        [&] {
            snapshot = test::finish(services.textIO.snapshot());
            return snapshot && snapshot->pid == terminal.windowPid();
        },
        10000))
        << "the terminal never had the focus";
    EXPECT_TRUE(snapshot->isTerminal);

    const InsertOutcome outcome = test::finish(services.textIO.insert(dictated, *snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::paste);
    EXPECT_TRUE(test::spinUntil([&] { return terminal.typed().has_value(); }, 5000));
    EXPECT_EQ(terminal.typed(), dictated);

    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    ASSERT_TRUE(test::finishes(restored));
    EXPECT_EQ(clipboard->text(QClipboard::Clipboard), QStringLiteral("the user's clipboard"));
    EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("the user's selection"));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalPasteDesktopTest,
                         ::testing::Values(Terminal {"Xterm", test::TerminalPrompt::xterm},
                                           Terminal {"XfceTerminal", test::TerminalPrompt::xfceTerminal},
                                           Terminal {"GnomeTerminal", test::TerminalPrompt::gnomeTerminal},
                                           Terminal {"Konsole", test::TerminalPrompt::konsole}),
                         [](const ::testing::TestParamInfo<Terminal>& info) { return std::string(info.param.name); });

// What the user typed at the prompt is read on the bus: the dictation after it gets its space.
class TerminalSpaceDesktopTest : public ::testing::TestWithParam<Terminal> {};

TEST_P(TerminalSpaceDesktopTest, ADictationAfterTypedTextGetsItsSpace)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    const QString expected = QStringLiteral("Hello and then some.");
    test::TerminalPrompt terminal(int(expected.size()), GetParam().command);
    ASSERT_TRUE(test::spinUntil([&] { return terminal.ready(); }, 10000)) << "the terminal's shell never started";
    std::optional<FocusSnapshot> snapshot;
    const auto shown = [&](bool typed) {
        snapshot = test::finish(services.textIO.snapshot());
        return snapshot && snapshot->pid == terminal.windowPid() && (!typed || snapshot->characterBefore == u"o");
    };
    ASSERT_TRUE(test::spinUntil([&] { return shown(false); }, 10000)) << "the terminal never had the focus";
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Hello")}), 0);
    ASSERT_TRUE(test::spinUntil([&] { return shown(true); }, 5000)) << "the terminal's caret was never read after the text";
    EXPECT_TRUE(snapshot->isTerminal);

    const InsertOutcome outcome = test::finish(services.textIO.insert(QStringLiteral("and then some."), *snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_TRUE(test::spinUntil([&] { return terminal.typed().has_value(); }, 5000));
    EXPECT_EQ(terminal.typed(), expected);
    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    EXPECT_TRUE(test::finishes(restored));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalSpaceDesktopTest,
                         ::testing::Values(Terminal {"XfceTerminal", test::TerminalPrompt::xfceTerminal},
                                           Terminal {"GnomeTerminal", test::TerminalPrompt::gnomeTerminal},
                                           Terminal {"Konsole", test::TerminalPrompt::konsole}),
                         [](const ::testing::TestParamInfo<Terminal>& info) { return std::string(info.param.name); });

// Which terminal the process below starts, by the name of its case.
constexpr const char* terminalVariable = "ONDRILA_TEST_TERMINAL";

// Whether a process runs (a zombie no longer does).
bool runs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(") ");
    return end < 0 || end + 2 >= line.size() || line.at(end + 2) != 'Z';
}

class TerminalEndsWithTestDesktopTest : public ::testing::TestWithParam<Terminal> {};

// A test that starts a terminal and is killed (a crash, a time-out), its destructors never run,
// leaves neither the terminal nor its shell behind: GNOME Terminal's shell is its server's.
TEST_P(TerminalEndsWithTestDesktopTest, AKilledTestLeavesNeitherTheTerminalNorItsShell)
{
    QProcess test;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(terminalVariable), QString::fromLatin1(GetParam().name));
    test.setProcessEnvironment(environment);
    test.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=TerminalPromptChild.DISABLED_StartsATerminalAndWaitsToBeKilled")});
    QList<QByteArray> pids;
    ASSERT_TRUE(test::spinUntil(
        [&] {
            const QByteArray line = test.canReadLine() ? test.readLine().trimmed() : QByteArray();
            if (line.startsWith("pids "))
                pids = line.split(' ').mid(1);
            return pids.size() == 2 || test.state() == QProcess::NotRunning;
        },
        20000))
        << "the terminal's shell never started";
    ASSERT_EQ(pids.size(), 2) << test.readAllStandardError().toStdString();
    const qint64 terminal = pids[0].toLongLong();
    const qint64 shell = pids[1].toLongLong();
    ASSERT_TRUE(runs(terminal) && runs(shell));

    test.kill();
    test.waitForFinished(5000);
    EXPECT_TRUE(test::spinUntil([&] { return !runs(terminal); }, 5000)) << "the terminal runs on";
    EXPECT_TRUE(test::spinUntil([&] { return !runs(shell); }, 5000)) << "the shell runs on";
    for (const qint64 pid : {terminal, shell}) {
        if (runs(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalEndsWithTestDesktopTest,
                         ::testing::Values(Terminal {"GnomeTerminal", test::TerminalPrompt::gnomeTerminal},
                                           Terminal {"Konsole", test::TerminalPrompt::konsole}),
                         [](const ::testing::TestParamInfo<Terminal>& info) { return std::string(info.param.name); });

// The process the test above kills: starts the terminal it names, tells its process and its shell's,
// then waits.
TEST(TerminalPromptChild, DISABLED_StartsATerminalAndWaitsToBeKilled)
{
    const QString name = qEnvironmentVariable(terminalVariable);
    if (name.isEmpty())
        GTEST_SKIP() << "runs only as the process of AKilledTestLeavesNeitherTheTerminalNorItsShell";
    const bool konsole = name == u"Konsole";
    test::TerminalPrompt terminal(1, konsole ? test::TerminalPrompt::konsole : test::TerminalPrompt::gnomeTerminal);
    ASSERT_TRUE(test::spinUntil([&] { return terminal.ready(); }, 15000));
    std::cout << "pids " << terminal.pid() << ' ' << *terminal.shellPid() << std::endl;
    std::getchar(); // until killed
}

} // namespace
} // namespace ondrila
