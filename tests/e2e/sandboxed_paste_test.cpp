#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/app/input/desktop/terminal_prompt.h"
#include "tests/core/async/task_wait.h"
#include "tests/e2e/clipboard_manager.h"
#include "tests/support/spin_until.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <iostream>
#include <variant>

#include <unistd.h>

namespace ondrila::e2e {
namespace {

// The command that starts a program in a process-id namespace of its own, as Flatpak runs one;
// the reason where none can be made here. Without root the namespace needs a user namespace that
// maps the user to itself: xterm taken for root there would set up groups a user namespace denies.
std::variant<QStringList, QString> pidNamespaceLauncher()
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        return QStringLiteral("no unshare");
    QStringList launcher = {QStringLiteral("unshare")};
    if (geteuid() != 0)
        launcher << QStringLiteral("--user") << QStringLiteral("--map-user=%1").arg(geteuid())
                 << QStringLiteral("--map-group=%1").arg(getegid());
    launcher << QStringLiteral("-pf") << QStringLiteral("--mount-proc") << QStringLiteral("--kill-child");
    const QStringList trial = launcher.mid(1) << QStringLiteral("true");
    if (QProcess::execute(launcher.front(), trial) != 0)
        return QStringLiteral("the kernel lets no process-id namespace be made here: ") + launcher.join(u' ');
    return launcher;
}

// A program in a namespace of its own, as Flatpak runs one, names in its window's _NET_WM_PID its
// id inside it. Its fetch of the pasted text still ends the wait for the restore, and the clipboard
// manager's reads beside it still do not: two insertions in a row, neither waits out the limit.
TEST(SandboxedPasteTest, TwoInsertionsIntoAnXtermInItsOwnPidNamespaceEachRestoreAsUsual)
{
    const std::variant<QStringList, QString> launcher = pidNamespaceLauncher();
    if (const QString* why = std::get_if<QString>(&launcher))
        GTEST_SKIP() << why->toStdString();
    ClipboardManager manager;
    QString why;
    ASSERT_TRUE(manager.start(why)) << why.toStdString();

    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("the user's clipboard"), QClipboard::Clipboard);
    const QString first = QStringLiteral("echo one");
    const QString second = QStringLiteral(" two");
    test::TerminalPrompt xterm(int(first.size() + second.size()), test::TerminalPrompt::xterm,
                               std::get<QStringList>(launcher));
    ASSERT_TRUE(test::spinUntil([&] { return xterm.ready(); }, 10000)) << "the xterm's shell never started";
    std::optional<FocusSnapshot> snapshot;
    ASSERT_TRUE(test::spinUntil(
        [&] {
            snapshot = test::finish(services.textIO.snapshot());
            return snapshot && snapshot->isTerminal;
        },
        10000))
        << "the xterm never had the focus";

    const int limitMs = int(Pasteboard::unfetchedRestoreLimit.count());
    const InsertOutcome outcome = test::finish(services.textIO.insert(first, *snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    QElapsedTimer timer;
    timer.start();
    QCoro::Task<InsertOutcome> next = services.textIO.insert(second, *snapshot);
    ASSERT_TRUE(test::spinUntil([&] { return next.isReady(); }, limitMs * 2));
    ASSERT_EQ(QCoro::waitFor(std::move(next)).kind, InsertOutcome::Kind::inserted);
    const qint64 secondWaitMs = timer.restart();
    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    ASSERT_TRUE(test::spinUntil([&] { return restored.isReady(); }, limitMs * 2));
    const qint64 restoreMs = timer.elapsed();
    std::cout << "second insertion after " << secondWaitMs << " ms, clipboard back after " << restoreMs << " ms\n";

    // Well inside the limit that a target's fetch never seen runs into.
    const qint64 usualMs = limitMs / 2;
    EXPECT_LT(secondWaitMs, usualMs);
    EXPECT_LT(restoreMs, usualMs);
    EXPECT_TRUE(test::spinUntil([&] { return xterm.typed().has_value(); }, 5000));
    EXPECT_EQ(xterm.typed(), first + second);
    EXPECT_EQ(clipboard->text(QClipboard::Clipboard), QStringLiteral("the user's clipboard"));
}

} // namespace
} // namespace ondrila::e2e
