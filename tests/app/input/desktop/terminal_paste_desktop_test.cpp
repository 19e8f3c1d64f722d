#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/app/input/desktop/xterm_prompt.h"
#include "tests/core/async/task_wait.h"
#include "tests/support/spin_until.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(TerminalPasteDesktopTest, DictatedTextReachesAnXtermPromptAndBothSelectionsComeBack)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("the user's clipboard"), QClipboard::Clipboard);
    clipboard->setText(QStringLiteral("the user's selection"), QClipboard::Selection);

    const QString dictated = QStringLiteral("echo ok");
    test::XtermPrompt xterm(int(dictated.size()));
    ASSERT_TRUE(test::spinUntil([&] { return xterm.ready(); }, 10000)) << "the xterm's shell never started";
    std::optional<FocusSnapshot> snapshot;
    ASSERT_TRUE(test::spinUntil(
        [&] {
            snapshot = test::finish(services.textIO.snapshot());
            return snapshot && snapshot->pid == xterm.pid();
        },
        10000))
        << "the xterm never had the focus";
    EXPECT_TRUE(snapshot->isTerminal);

    const InsertOutcome outcome = test::finish(services.textIO.insert(dictated, *snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::paste);
    EXPECT_TRUE(test::spinUntil([&] { return xterm.typed().has_value(); }, 5000));
    EXPECT_EQ(xterm.typed(), dictated);

    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    ASSERT_TRUE(test::finishes(restored));
    EXPECT_EQ(clipboard->text(QClipboard::Clipboard), QStringLiteral("the user's clipboard"));
    EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("the user's selection"));
}

} // namespace
} // namespace ondrila
