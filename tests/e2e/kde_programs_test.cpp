#include "tests/e2e/e2e_test.h"

#include "tests/app/input/desktop/terminal_prompt.h"
#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/virtual_microphone.h"
#include "tests/support/konsole_command.h"
#include "tests/support/kwrite_file.h"
#include "tests/support/pcm_signal.h"
#include "tests/support/spin_until.h"
#include "tests/support/spoken_english.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace ondrila::e2e {
namespace {

bool typeKeys(const QString& text)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), text}) == 0;
}

class KdeProgramsTest : public EndToEndTest {
protected:
    // Waits until the focused text of the process reads `expected`, as the bus shows it: keys of
    // the test's own would meet the program's paste key.
    ::testing::AssertionResult showsText(qint64 pid, const QString& expected)
    {
        const AccessibleTree tree(pid);
        std::optional<QString> shown;
        if (test::spinUntil([&] { return (shown = tree.focusedText()) == expected; }, EndToEndDesktop::patienceMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the text reads " << shown.value_or(QStringLiteral("(none)")).toStdString();
    }
};

// Qt makes an editable combo box the focus proxy of its line edit: both show the focus, and the
// focus event names the combo box, which holds no text. KWrite's search bar (Ctrl+F) is one, as
// are Kate's, Dolphin's location bar and KDE's file dialogs' name field.
using KdeComboFieldTest = KdeProgramsTest;

TEST_F(KdeComboFieldTest, ADictationInKWritesSearchBarGetsItsSpace)
{
    QString error;
    SpeechRecognizer* recognizer = sharedRecognizer(error);
    ASSERT_TRUE(recognizer) << error.toStdString();
    const QByteArray speech = goForwardRecording();
    ASSERT_FALSE(speech.isEmpty()) << "pocketsphinx-testdata is not installed";
    desktop.server.setRecognizer(recognizer);
    desktop.server.setExpectedTone(std::nullopt); // a voice, not the marker tone

    test::KWriteFile editor {QString()};
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == editor.pid(); }, 20000))
        << "KWrite's window never became active";
    ASSERT_TRUE(test::KWriteFile::key(QStringLiteral("ctrl+f")) && typeKeys(QStringLiteral("Hello")));
    ASSERT_TRUE(showsText(editor.pid(), QStringLiteral("Hello"))) << "the search bar never held the text";

    const auto down = desktop.pressDictate();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no HUD came up";
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
    ASSERT_TRUE(playIntoMicrophone(silencePcm(300) + speech + silencePcm(300)));
    desktop.pressDictate();
    EXPECT_TRUE(showsText(editor.pid(), QStringLiteral("Hello Go forward ten meters.")));
}

TEST_F(KdeComboFieldTest, ASelectionInKWritesSearchBarBringsThePill)
{
    test::KWriteFile editor {QString()};
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == editor.pid(); }, 20000))
        << "KWrite's window never became active";
    const QString text = QStringLiteral("Hello there my friend"); // enough words for the pill
    ASSERT_TRUE(test::KWriteFile::key(QStringLiteral("ctrl+f")) && typeKeys(text));
    ASSERT_TRUE(showsText(editor.pid(), text)) << "the search bar never held the text";
    // The program watches the field from its focus event on, which the test cannot see: the
    // user's selection is made again until the pill comes.
    std::optional<PanelWatch::Change> pill;
    for (int tries = 0; !pill && tries < 10; ++tries) {
        const auto selecting = std::chrono::steady_clock::now();
        test::KWriteFile::key(QStringLiteral("End shift+Home"));
        pill = desktop.waitForPanel(selecting, 2000);
    }
    EXPECT_TRUE(pill) << "no pill came up";
}

// KDE's own file dialog, as KWrite shows it on KDE's desktop: its name field is an editable
// combo box.
TEST_F(KdeComboFieldTest, ADictationInTheNameFieldOfKDEsFileDialogGetsItsSpace)
{
    test::KWriteFile editor(QString(), {.kdeDialogs = true});
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == editor.pid(); }, 20000))
        << "KWrite's window never became active";
    ASSERT_TRUE(test::KWriteFile::key(QStringLiteral("ctrl+shift+s")));
    const AccessibleTree tree(editor.pid());
    // Its view of the folder, which takes the focus once it has listed the file, beside the name.
    ASSERT_TRUE(test::spinUntil([&] { return tree.findAll(QStringLiteral("notes.txt")).size() >= 2; }, 20000))
        << "the file dialog never listed the folder";
    // The user goes on to the filter and comes back to the name field (Alt+N, its label's key): the
    // focus event names the combo box.
    ASSERT_TRUE(test::KWriteFile::key(QStringLiteral("Tab")));
    QTest::qWait(300);
    ASSERT_TRUE(test::KWriteFile::key(QStringLiteral("alt+n ctrl+a")) && typeKeys(QStringLiteral("Hello")));
    ASSERT_TRUE(showsText(editor.pid(), QStringLiteral("Hello"))) << "the name field never held the text";

    ASSERT_NO_FATAL_FAILURE(dictate());
    EXPECT_TRUE(showsText(editor.pid(), QStringLiteral("Hello and then some.")));
}

// Konsole tells its caret from its screen's top and its text from its scrollback's top, and the
// last cell of a selection or a text asked is in it.
using ScrolledKonsoleTest = KdeProgramsTest;

TEST_F(ScrolledKonsoleTest, ADictationAfterItsScrollbackGetsItsSpace)
{
    const QString expected = QStringLiteral("Hello and then some.");
    // Lines of an opening bracket, after which no space goes: read in place of the caret's line,
    // one of them would take the dictation's space.
    test::TerminalPrompt terminal(int(expected.size()), test::konsoleAfter(QStringLiteral("yes '(' | head -n 300")));
    ASSERT_TRUE(test::spinUntil([&] { return terminal.ready(); }, 20000)) << "the terminal's shell never started";
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == terminal.pid(); }, 20000))
        << "the terminal's window never became active";
    const AccessibleTree tree(terminal.pid());
    const std::optional<int> before = tree.focusedCaret();
    ASSERT_TRUE(before && typeKeys(QStringLiteral("Hello")));
    ASSERT_TRUE(test::spinUntil([&] { return tree.focusedCaret() == *before + 5; }, 5000)) << "the typing never showed";
    ASSERT_NO_FATAL_FAILURE(dictate());

    EXPECT_TRUE(test::spinUntil([&] { return terminal.typed().has_value(); }, EndToEndDesktop::patienceMs));
    EXPECT_EQ(terminal.typed(), expected);
}

// A line dragged over with the mouse, on a screen that has scrolled: Fix grammar gets all of it.
TEST_F(ScrolledKonsoleTest, EditGetsTheWholeSelection)
{
    const QString line = QStringLiteral("fix this line");
    test::TerminalPrompt terminal(1, test::konsoleAfter(QStringLiteral("seq 300; echo '%1'").arg(line)));
    ASSERT_TRUE(test::spinUntil([&] { return terminal.ready(); }, 20000)) << "the terminal's shell never started";
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == terminal.pid(); }, 20000))
        << "the terminal's window never became active";
    // The line lies above the caret, at the start of its line: Konsole tells its cells' places from
    // its own top left.
    const AccessibleTree tree(terminal.pid());
    const std::optional<int> caret = tree.focusedCaret();
    const std::optional<QRect> frame = tree.focusedFrame();
    const std::optional<QRect> cell = caret ? tree.focusedCharacter(*caret) : std::nullopt;
    ASSERT_TRUE(frame && cell && cell->width() > 0 && cell->height() > 0) << "the terminal tells no places";
    const QPoint start = frame->topLeft() + QPoint(cell->width() / 2, cell->y() - cell->height() / 2);
    // Konsole ends a selection at the cells' border nearest to the pointer.
    const QPoint end = start + QPoint(int(line.size()) * cell->width() - cell->width() / 4, 0);
    const auto at = [](QPoint point) { return QStringList {QString::number(point.x()), QString::number(point.y())}; };
    std::optional<PanelWatch::Change> pill;
    for (int tries = 0; !pill && tries < 5; ++tries) {
        const auto selecting = std::chrono::steady_clock::now();
        QProcess::execute(QStringLiteral("xdotool"), QStringList {QStringLiteral("mousemove")} + at(start)
                                                         + QStringList {QStringLiteral("mousedown"), QStringLiteral("1"),
                                                                        QStringLiteral("mousemove")}
                                                         + at(end + QPoint(-1, 0)) + QStringList {QStringLiteral("mousemove")}
                                                         + at(end) + QStringList {QStringLiteral("mouseup"), QStringLiteral("1")});
        pill = desktop.waitForPanel(selecting, 2000);
    }
    desktop.screenshot(QStringLiteral("edit-konsole-pill"));

    const auto down = desktop.pressEdit();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no popover came up";
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Fix grammar")));
    ASSERT_TRUE(desktop.click(QStringLiteral("Fix grammar")));
    const QString edit = QStringLiteral("/v1/ai/edit");
    ASSERT_TRUE(test::spinUntil([&] { return !desktop.requestsTo(edit).isEmpty(); }, EndToEndDesktop::patienceMs))
        << "Edit asked nothing";
    const QString asked
        = QJsonDocument::fromJson(desktop.requestsTo(edit).front().body).object().value(QStringLiteral("text")).toString();
    RecordProperty("asked", asked.toStdString());
    EXPECT_EQ(asked, line);
    desktop.pressEscape();
}

} // namespace
} // namespace ondrila::e2e
