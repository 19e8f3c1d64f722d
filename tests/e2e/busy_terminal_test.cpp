#include "tests/e2e/e2e_test.h"

#include "platform/pasteboard/clipboard.h"
#include "tests/app/input/desktop/terminal_prompt.h"
#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/clipboard_manager.h"
#include "tests/support/spin_until.h"
#include "tests/support/stopped_process.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>

namespace ondrila::e2e {
namespace {

// GNOME Terminal (its server serves every window) busy as a dictation ends: its server stopped
// from the stop key until 0.8 s after the program has put the dictation on the clipboard, so that
// it reads the clipboard's new list of formats only after the paste key, which it drops. A
// clipboard manager reads every new clipboard beside it. The dictation arrives, and so does the next
// one, dictated normally; the user's clipboard comes back after each.
using BusyTerminalTest = EndToEndTest;

TEST_F(BusyTerminalTest, GnomeTerminalBusyAsADictationEndsGetsItAndTheNextOne)
{
    ClipboardManager manager;
    QString why;
    ASSERT_TRUE(manager.start(why)) << why.toStdString();
    const QString previous = QStringLiteral("PREVIOUS");
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(previous);
    const auto clipboardHolds = [&](const QString& text) {
        return test::spinUntil([&] { return clipboard->text() == text; }, EndToEndDesktop::patienceMs);
    };
    ASSERT_TRUE(clipboardHolds(previous));

    const QString expected = QStringLiteral("Hello and then some. and then some.");
    test::TerminalPrompt terminal(int(expected.size()), test::TerminalPrompt::gnomeTerminal);
    ASSERT_TRUE(test::spinUntil([&] { return terminal.ready(); }, 10000)) << "the terminal's shell never started";
    const std::optional<qint64> server = terminal.windowPid();
    ASSERT_TRUE(server);
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == *server; }, 10000))
        << "the terminal's window never became active";
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Hello")}), 0);
    // A user sees what they typed before speaking: a loaded terminal shows it on the bus late.
    const AccessibleTree tree(*server);
    ASSERT_TRUE(test::spinUntil([&] { return tree.focusedText().value_or(QString()).contains(u"Hello"); }, 10000))
        << "the terminal never showed what was typed";
    const qsizetype before = desktop.history().size();

    auto down = desktop.pressDictate();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no HUD came up";
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
    ASSERT_TRUE(desktop.speak());
    desktop.pressDictate();
    {
        test::StoppedProcess busy {pid_t(*server)};
        ASSERT_TRUE(busy.stopped);
        const auto borrowed = [&] {
            const QMimeData* contents = clipboard->mimeData();
            return contents && contents->hasFormat(Clipboard::passwordManagerHint);
        };
        EXPECT_TRUE(test::spinUntil(borrowed, EndToEndDesktop::patienceMs)) << "the dictation never came";
        test::spinUntil([] { return false; }, 800);
    }
    const QString first = QStringLiteral("Hello and then some.");
    EXPECT_TRUE(test::spinUntil([&] { return terminal.typedSoFar() == first; }, EndToEndDesktop::patienceMs))
        << terminal.typedSoFar().toStdString();
    EXPECT_TRUE(clipboardHolds(previous)) << clipboard->text().toStdString();
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("dictate")));
    ASSERT_TRUE(test::spinUntil([&] { return !desktop.panels.anyMapped(); }, EndToEndDesktop::patienceMs))
        << "the session never ended";

    down = desktop.pressDictate();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no HUD came up";
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
    ASSERT_TRUE(desktop.speak());
    desktop.pressDictate();

    EXPECT_TRUE(test::spinUntil([&] { return terminal.typed().has_value(); }, EndToEndDesktop::patienceMs));
    const QString arrived = terminal.typedSoFar();
    RecordProperty("arrived", arrived.toStdString());
    EXPECT_EQ(arrived.toStdString(), expected.toStdString());
    EXPECT_TRUE(clipboardHolds(previous)) << clipboard->text().toStdString();
    EXPECT_EQ(desktop.program.log().count(QStringLiteral("Dictation inserted")), 2);
}

} // namespace
} // namespace ondrila::e2e
