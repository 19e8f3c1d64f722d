#include "tests/e2e/e2e_test.h"

#include "app/session/session_notices.h"
#include "platform/pasteboard/clipboard.h"
#include "tests/app/input/desktop/terminal_prompt.h"
#include "tests/e2e/accessible_tree.h"
#include "tests/support/chromium_pages.h"
#include "tests/support/kwrite_file.h"
#include "tests/support/spin_until.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

#include "tests/support/hung_clipboard_owner.h" // last: Xlib's macros

namespace ondrila::e2e {
namespace {

const QString socketPath = QStringLiteral("/v1/transcribe/socket");
const QString uploadPath = QStringLiteral("/v1/transcribe");

class DictateTest : public EndToEndTest {
protected:
    // The milliseconds of the program's first log line that matches the pattern (its one capture),
    // once it has come.
    std::optional<qint64> loggedMs(const QString& pattern)
    {
        const QRegularExpression line(pattern);
        QRegularExpressionMatch match;
        test::spinUntil([&] { return (match = line.match(desktop.program.log())).hasMatch(); }, EndToEndDesktop::patienceMs);
        return match.hasMatch() ? std::optional(match.captured(1).toLongLong()) : std::nullopt;
    }

    // Starts a dictation, speaks the marker tone and stops it.
    void dictate(const QString& screenshotName = {})
    {
        const auto down = desktop.pressDictate();
        ASSERT_TRUE(desktop.waitForPanel(down)) << "no HUD came up";
        ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
        if (!screenshotName.isEmpty())
            desktop.screenshot(screenshotName);
        ASSERT_TRUE(desktop.speak());
        desktop.pressDictate();
    }
};

TEST_F(DictateTest, InsertsTheCleanTextAtTheCaretWithASpace)
{
    desktop.prepareEditor(QStringLiteral("Hello"));
    const qsizetype before = desktop.history().size();
    ASSERT_NO_FATAL_FAILURE(dictate(QStringLiteral("dictate-listening")));

    EXPECT_TRUE(desktop.waitForEditorText(QStringLiteral("Hello and then some."))) << desktop.editorText().toStdString();
    const QList<DevRequest> sockets = desktop.requestsTo(socketPath);
    ASSERT_EQ(sockets.size(), 1);
    EXPECT_GE(sockets.front().toneMs, EndToEndDesktop::toneMs * 3 / 4); // the audio that was played
    EXPECT_TRUE(desktop.requestsTo(uploadPath).isEmpty());
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("dictate")));
    EXPECT_EQ(desktop.history().front().value(QStringLiteral("output")).toString(), QStringLiteral("and then some."));
}

// GTK 4 shows none of its elements as showing: its focused field is found all the same, and the
// text before its caret read for the space.
TEST_F(DictateTest, InsertsTheCleanTextAtTheCaretWithASpaceInAGtkFourEditor)
{
    ASSERT_TRUE(desktop.switchEditor(EndToEndDesktop::Editor::gtk4)) << "no GTK 4 editor";
    desktop.prepareEditor(QStringLiteral("Hello"));
    ASSERT_NO_FATAL_FAILURE(dictate(QStringLiteral("dictate-gtk4")));
    EXPECT_TRUE(desktop.waitForEditorText(QStringLiteral("Hello and then some."))) << desktop.editorText().toStdString();
}

// The editor's field showed the focus last; then a second window of the editor, with nothing
// accessible in it, took the focus, so no focus event told the bus. The dictation goes where the
// user looks: pasted into that window, not written into the field of the window behind it.
TEST_F(DictateTest, AnotherWindowOfTheEditorWithoutAnAccessibleFocusGetsTheDictationByPaste)
{
    desktop.prepareEditor(QStringLiteral("Hello"));
    ASSERT_EQ(desktop.editor.command(QStringLiteral("sketch")), QStringLiteral("ok"));
    ASSERT_NO_FATAL_FAILURE(dictate());

    QString pasted;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (pasted = desktop.editor.command(QStringLiteral("sketch pasted"))) != QString(); },
                                EndToEndDesktop::patienceMs));
    EXPECT_EQ(pasted, QStringLiteral("and then some."));
    EXPECT_EQ(desktop.editorText(), QStringLiteral("Hello"));
}

TEST_F(DictateTest, GoesThroughTheStreamedUploadOnceTheSocketIsRefused)
{
    // The refused dictation still arrives (its whole clip is uploaded after the stop); later ones
    // stream while the user speaks and never try the socket again.
    desktop.server.pushFault({.path = socketPath, .status = 426, .refuseSocket = true});
    desktop.prepareEditor(QStringLiteral("Hello"));
    const qsizetype before = desktop.history().size();
    ASSERT_NO_FATAL_FAILURE(dictate());
    EXPECT_TRUE(desktop.waitForEditorText(QStringLiteral("Hello and then some."))) << desktop.editorText().toStdString();
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("dictate")));
    ASSERT_EQ(desktop.requestsTo(uploadPath).size(), 1);
    EXPECT_GE(desktop.requestsTo(uploadPath).front().toneMs, EndToEndDesktop::toneMs * 3 / 4);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.panels.anyMapped(); }, EndToEndDesktop::patienceMs));
    desktop.prepareEditor(QStringLiteral("Again"));
    ASSERT_NO_FATAL_FAILURE(dictate());
    EXPECT_TRUE(desktop.waitForEditorText(QStringLiteral("Again and then some."))) << desktop.editorText().toStdString();
    EXPECT_TRUE(recordedOnce(before + 1, QStringLiteral("dictate")));
    EXPECT_EQ(desktop.requestsTo(socketPath).size(), 1);
    const QList<DevRequest> uploads = desktop.requestsTo(uploadPath);
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_TRUE(uploads.back().chunked);
    EXPECT_GE(uploads.back().toneMs, EndToEndDesktop::toneMs * 3 / 4);
}

TEST_F(DictateTest, LeavesTheTextOnTheClipboardWhenTheEditorClosedMeanwhile)
{
    desktop.prepareEditor(QStringLiteral("Hello"));
    const qsizetype before = desktop.history().size();
    const auto down = desktop.pressDictate();
    ASSERT_TRUE(desktop.waitForPanel(down));
    ASSERT_TRUE(desktop.speak());
    desktop.editor.quit();
    desktop.pressDictate();

    EXPECT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::clipboard()->text() == QStringLiteral("and then some."); }, EndToEndDesktop::patienceMs))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("dictate")));
}

TEST_F(DictateTest, EscapeWhileListeningCancelsAndSendsNothingFurther)
{
    desktop.prepareEditor(QStringLiteral("Hello"));
    const qsizetype before = desktop.history().size();
    const auto down = desktop.pressDictate();
    ASSERT_TRUE(desktop.waitForPanel(down));
    ASSERT_TRUE(desktop.speak());
    desktop.pressEscape();
    ASSERT_TRUE(desktop.waitForText(QStringLiteral("Canceled")));
    const qsizetype requests = desktop.server.requests().size();

    QTest::qWait(1500);
    EXPECT_EQ(desktop.server.requests().size(), requests);
    for (const DevRequest& socket : desktop.requestsTo(socketPath)) {
        for (const QByteArray& text : socket.textFrames)
            EXPECT_FALSE(text.contains("end")) << text.toStdString();
    }
    EXPECT_TRUE(desktop.requestsTo(uploadPath).isEmpty());
    EXPECT_EQ(desktop.editorText(), QStringLiteral("Hello"));
    EXPECT_EQ(desktop.history().size(), before);
}

TEST_F(DictateTest, AClipboardOwnerThatNeverAnswersCostsTheInsertionOnlyItsBoundedWait)
{
    // The editor as a browser, which the program pastes into, saving the clipboard first.
    desktop.editor.quit();
    ASSERT_TRUE(desktop.editor.start({QStringLiteral("--app-id"), QStringLiteral("chromium")}));
    desktop.prepareEditor(QStringLiteral("Hello"));
    const qsizetype before = desktop.history().size();
    test::HungClipboardOwner hung;

    const auto down = desktop.pressDictate();
    ASSERT_TRUE(desktop.waitForPanel(down));
    ASSERT_TRUE(desktop.speak());
    desktop.pressDictate();

    // The program's main thread answers all along: each question over the accessibility bus
    // comes back at once.
    const QString expected = QStringLiteral("Hello and then some.");
    std::chrono::milliseconds slowest {0};
    int unanswered = 0;
    QElapsedTimer waited;
    waited.start();
    while (!desktop.waitForEditorText(expected, 50) && waited.elapsed() < 20000) {
        if (const std::optional<std::chrono::milliseconds> answer = AccessibleTree(desktop.program.pid()).answerTime())
            slowest = std::max(slowest, *answer);
        else
            ++unanswered;
    }
    ASSERT_EQ(desktop.editorText(), expected);
    EXPECT_LT(slowest.count(), 1000) << "ms for one answer of the program over the accessibility bus";
    EXPECT_EQ(unanswered, 0) << "questions the program left unanswered";
    // The program's own share of the time from the stop to the insertion: the server's answer time,
    // which a busy machine lengthens, left out.
    const std::optional<qint64> inserted = loggedMs(QStringLiteral(R"(Dictation inserted (\d+) ms after the stop)"));
    const std::optional<qint64> transcribed = loggedMs(QStringLiteral(R"(transcribe after speech \(socket\): (\d+) ms)"));
    ASSERT_TRUE(inserted && transcribed) << desktop.program.log().toStdString();
    EXPECT_LT(*inserted - *transcribed, (Clipboard::saveTimeLimit + std::chrono::milliseconds(2500)).count());
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("dictate")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.panels.anyMapped(); }, EndToEndDesktop::patienceMs)) << "the session never ended";
    // Nothing could be saved, so the dictated text stays on the clipboard.
    EXPECT_TRUE(desktop.program.log().contains(QStringLiteral("The clipboard couldn't be saved")));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("and then some.")));

    // With the clipboard hung again, Escape still ends the next session at once.
    hung.take();
    const auto again = desktop.pressDictate();
    const std::optional<PanelWatch::Change> hud = desktop.waitForPanel(again);
    ASSERT_TRUE(hud);
    ASSERT_TRUE(desktop.speak());
    const auto escape = desktop.pressEscape();
    EXPECT_TRUE(desktop.waitForText(QStringLiteral("Canceled")));
    const std::optional<PanelWatch::TimePoint> gone =
        desktop.panels.waitForUnmap(hud->window, escape, std::chrono::milliseconds(EndToEndDesktop::patienceMs));
    ASSERT_TRUE(gone) << "the session never ended";
    // At once: the HUD leaves when its notice's own time is over (told by the X server, which a
    // look over the accessibility bus would lengthen on a busy machine).
    EXPECT_LT(*gone - escape, hold::canceled + std::chrono::milliseconds(1000));
    EXPECT_EQ(desktop.history().size(), before + 1);
    EXPECT_EQ(desktop.editorText(), expected);
}


// Debian's Chromium, as Electron programs embed it: its field found through the accessibility bus,
// the dictation pasted with its space. One browser serves every case, each page in a window of its
// own.
class ChromiumDictateTest : public DictateTest {
protected:
    static void SetUpTestSuite() { pages = std::make_unique<test::ChromiumPages>(); }
    static void TearDownTestSuite() { pages.reset(); }

    static inline std::unique_ptr<test::ChromiumPages> pages;
};

class DictateIntoChromiumTest : public ChromiumDictateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DictateIntoChromiumTest, ArrivesWithItsSpaceAndTheClipboardComesBack)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("the user's clipboard"));
    const QString id = QString::fromLatin1(GetParam());
    const QString field = id == u"Textarea" ? test::ChromiumPages::textarea : test::ChromiumPages::editableBlock;
    ASSERT_TRUE(pages->open(id, field, QStringLiteral("Hello"))) << "the page never showed";
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == pages->pid(); }, 10000))
        << "Chromium's window never became active";
    const qsizetype before = desktop.history().size();
    ASSERT_NO_FATAL_FAILURE(dictate());

    EXPECT_TRUE(QTest::qWaitFor([&] { return pages->fieldText(id) == QStringLiteral("Hello and then some."); },
                                EndToEndDesktop::patienceMs))
        << pages->fieldText(id).value_or(QStringLiteral("(no page)")).toStdString();
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("dictate")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == QStringLiteral("the user's clipboard"); },
                                EndToEndDesktop::patienceMs))
        << clipboard->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fields, DictateIntoChromiumTest, ::testing::Values("Textarea", "EditableBlock"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A page whose script holds its renderer for 1.5 s at each key press, as a heavy web editor may:
// it pastes long after the browser has first read the clipboard at the paste key. It gets the
// dictation, never the user's clipboard, which comes back after.
using DictateIntoABusyPageTest = ChromiumDictateTest;

TEST_F(DictateIntoABusyPageTest, GetsTheDictationAndNotTheUsersClipboard)
{
    const QString previous = QStringLiteral("PREVIOUS");
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(previous);
    ASSERT_TRUE(pages->open(QStringLiteral("Busy"), test::ChromiumPages::textarea, QStringLiteral("Hello"), 1500))
        << "the page never showed";
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == pages->pid(); }, 10000))
        << "Chromium's window never became active";
    ASSERT_NO_FATAL_FAILURE(dictate());

    ASSERT_TRUE(QTest::qWaitFor([&] { return pages->fieldText(QStringLiteral("Busy")) != QStringLiteral("Hello"); },
                                EndToEndDesktop::patienceMs))
        << "nothing arrived";
    const QString arrived = pages->fieldText(QStringLiteral("Busy")).value_or(QStringLiteral("(no page)"));
    RecordProperty("arrived", arrived.toStdString());
    EXPECT_EQ(arrived.toStdString(), "Hello and then some.");
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == previous; }, EndToEndDesktop::patienceMs))
        << clipboard->text().toStdString();
    QTest::qWait(1500); // a late paste would come now
    EXPECT_EQ(pages->fieldText(QStringLiteral("Busy")), arrived) << "nothing more arrives";
}

struct Terminal {
    const char* name;
    QStringList command;
};

void PrintTo(const Terminal& value, std::ostream* out)
{
    *out << value.name;
}

class DictateIntoATerminalTest : public DictateTest, public ::testing::WithParamInterface<Terminal> {};

// A terminal pastes with Ctrl+Shift+V what the user says after what they typed. GNOME Terminal's
// window is its server's, not the process started's.
TEST_P(DictateIntoATerminalTest, ArrivesWithItsSpace)
{
    const QString expected = QStringLiteral("Hello and then some.");
    test::TerminalPrompt terminal(int(expected.size()), GetParam().command);
    ASSERT_TRUE(test::spinUntil([&] { return terminal.ready(); }, 10000)) << "the terminal's shell never started";
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == terminal.windowPid(); }, 10000))
        << "the terminal's window never became active";
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Hello")}), 0);
    // A user sees what they typed before speaking: a loaded terminal shows it on the bus late.
    const AccessibleTree tree(*terminal.windowPid());
    ASSERT_TRUE(test::spinUntil([&] { return tree.focusedText().value_or(QString()).contains(u"Hello"); }, 10000))
        << "the terminal never showed what was typed";
    ASSERT_NO_FATAL_FAILURE(dictate());

    EXPECT_TRUE(test::spinUntil([&] { return terminal.typed().has_value(); }, EndToEndDesktop::patienceMs));
    EXPECT_EQ(terminal.typed(), expected);
}

INSTANTIATE_TEST_SUITE_P(Terminals, DictateIntoATerminalTest,
                         ::testing::Values(Terminal {"XfceTerminal", test::TerminalPrompt::xfceTerminal},
                                           Terminal {"GnomeTerminal", test::TerminalPrompt::gnomeTerminal},
                                           Terminal {"Konsole", test::TerminalPrompt::konsole}),
                         [](const ::testing::TestParamInfo<Terminal>& info) { return std::string(info.param.name); });

// KDE's editor marks many elements focused beside its text: the text is found, and the caret read
// for the space. A user sees the caret at the end before speaking: KWrite shows its text on the bus
// only a moment after its window becomes active, and moves the caret a moment after the key.
TEST_F(DictateTest, ArrivesInKWriteWithItsSpace)
{
    test::KWriteFile editor(QStringLiteral("Hello"));
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == editor.pid(); }, 20000))
        << "KWrite's window never became active";
    const AccessibleTree tree(editor.pid());
    const auto caretAtTheEnd = [&] {
        return test::KWriteFile::key(QStringLiteral("ctrl+End"))
               && test::spinUntil([&] { return tree.focusedCaret() == 5; }, 2000);
    };
    ASSERT_TRUE(test::spinUntil(caretAtTheEnd, 20000)) << "KWrite's text never showed its caret at the end";
    ASSERT_NO_FATAL_FAILURE(dictate());

    // Read on the bus: keys of the test's own would meet the program's paste key.
    std::optional<QString> shown;
    EXPECT_TRUE(test::spinUntil([&] { return (shown = tree.focusedText()) == QStringLiteral("Hello and then some."); },
                                EndToEndDesktop::patienceMs))
        << shown.value_or(QStringLiteral("(no text)")).toStdString();
}

} // namespace
} // namespace ondrila::e2e
