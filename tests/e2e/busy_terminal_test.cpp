#include "tests/e2e/e2e_test.h"

#include "app/input/terminal_paste_watch.h"
#include "platform/pasteboard/clipboard.h"
#include "tests/app/input/desktop/terminal_prompt.h"
#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/clipboard_manager.h"
#include "tests/support/spin_until.h"
#include "tests/support/stopped_process.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>

#include <functional>
#include <memory>

namespace ondrila::e2e {
namespace {

using namespace std::chrono_literals;

// GNOME Terminal (its server serves every window) with "Hello" typed at its prompt, a clipboard
// manager reading every new clipboard beside it, and the user's own text on the clipboard. Its
// server is held stopped as a dictation ends, from the stop key until a while after the program
// has put the dictation on the clipboard, so that it reads the clipboard's new list of formats only
// after the paste key, which it drops.
class BusyTerminalTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        QString why;
        ASSERT_TRUE(manager.start(why)) << why.toStdString();
        QGuiApplication::clipboard()->setText(previous);
        ASSERT_TRUE(clipboardHolds(previous));
    }

    // Opens the terminal, its shell reading `count` characters, and types "Hello" there.
    void openTerminal(int count)
    {
        terminal = std::make_unique<test::TerminalPrompt>(count, test::TerminalPrompt::gnomeTerminal);
        ASSERT_TRUE(test::spinUntil([&] { return terminal->ready(); }, 10000)) << "the terminal's shell never started";
        ASSERT_TRUE(terminal->windowPid());
        server = *terminal->windowPid();
        ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == server; }, 10000))
            << "the terminal's window never became active";
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Hello")}), 0);
        // A user sees what they typed before speaking: a loaded terminal shows it on the bus late.
        const AccessibleTree tree(server);
        ASSERT_TRUE(test::spinUntil([&] { return tree.focusedText().value_or(QString()).contains(u"Hello"); }, 10000))
            << "the terminal never showed what was typed";
    }

    // Dictates with the terminal's server stopped until `held` after the dictation came on the
    // clipboard; `meanwhile` runs then.
    void dictateWithTheServerStopped(std::chrono::milliseconds held, const std::function<void()>& meanwhile = [] {})
    {
        ASSERT_NO_FATAL_FAILURE(dictate());
        test::StoppedProcess busy {pid_t(server)};
        ASSERT_TRUE(busy.stopped);
        const auto borrowed = [] {
            const QMimeData* contents = QGuiApplication::clipboard()->mimeData();
            return contents && contents->hasFormat(Clipboard::passwordManagerHint);
        };
        ASSERT_TRUE(test::spinUntil(borrowed, EndToEndDesktop::patienceMs)) << "the dictation never came";
        QElapsedTimer since;
        since.start();
        meanwhile();
        test::spinUntil([] { return false; }, int(std::max<qint64>(0, held.count() - since.elapsed())));
    }

    bool clipboardHolds(const QString& text)
    {
        return test::spinUntil([&] { return QGuiApplication::clipboard()->text() == text; }, EndToEndDesktop::patienceMs);
    }

    const QString previous = QStringLiteral("PREVIOUS");
    ClipboardManager manager;
    std::unique_ptr<test::TerminalPrompt> terminal;
    qint64 server = 0;
};

// Stopped for 0.8 s: the dictation arrives, and so does the next one, dictated normally; the user's
// clipboard comes back after each.
TEST_F(BusyTerminalTest, GnomeTerminalBusyAsADictationEndsGetsItAndTheNextOne)
{
    const QString expected = QStringLiteral("Hello and then some. and then some.");
    ASSERT_NO_FATAL_FAILURE(openTerminal(int(expected.size())));
    const qsizetype before = desktop.history().size();
    ASSERT_NO_FATAL_FAILURE(dictateWithTheServerStopped(800ms));
    const QString first = QStringLiteral("Hello and then some.");
    EXPECT_TRUE(test::spinUntil([&] { return terminal->typedSoFar() == first; }, EndToEndDesktop::patienceMs))
        << terminal->typedSoFar().toStdString();
    EXPECT_TRUE(clipboardHolds(previous)) << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("dictate")));
    ASSERT_TRUE(test::spinUntil([&] { return !desktop.panels.anyMapped(); }, EndToEndDesktop::patienceMs))
        << "the session never ended";

    ASSERT_NO_FATAL_FAILURE(dictate());
    EXPECT_TRUE(test::spinUntil([&] { return terminal->typed().has_value(); }, EndToEndDesktop::patienceMs));
    const QString arrived = terminal->typedSoFar();
    RecordProperty("arrived", arrived.toStdString());
    EXPECT_EQ(arrived.toStdString(), expected.toStdString());
    EXPECT_TRUE(clipboardHolds(previous)) << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(desktop.program.log().count(QStringLiteral("Dictation inserted")), 2);
}

// Stopped past the time a terminal has to take the text: the user is told the dictation was copied,
// and finds it on the clipboard, where the clipboard manager keeps it too; nothing arrives late.
TEST_F(BusyTerminalTest, GnomeTerminalHungPastTheLimitLeavesTheDictationOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(openTerminal(100));
    const qsizetype before = desktop.history().size();
    const QString dictated = QStringLiteral(" and then some.");
    bool told = false;
    ASSERT_NO_FATAL_FAILURE(dictateWithTheServerStopped(TerminalPasteWatch::limit + 2s, [&] {
        told = desktop.waitForText(QStringLiteral("Copied, because you switched apps"),
                                   int((TerminalPasteWatch::limit + 1500ms).count()));
    }));
    EXPECT_TRUE(told) << "no notice";
    EXPECT_TRUE(clipboardHolds(dictated)) << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(manager.keeps(dictated));
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("dictate")));
    test::spinUntil([] { return false; }, 1500); // a late paste would come now
    EXPECT_EQ(terminal->typedSoFar().toStdString(), "Hello");
    EXPECT_TRUE(desktop.program.log().contains(QStringLiteral("Dictation copied to the clipboard")));
}

} // namespace
} // namespace ondrila::e2e
