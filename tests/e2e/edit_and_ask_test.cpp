#include "tests/e2e/e2e_test.h"

#include "app/panels/panel_controller.h"
#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/desktop_scale.h"
#include "tests/e2e/panel_places.h"
#include "tests/support/kwrite_file.h"
#include "tests/support/spin_until.h"

#include <QGuiApplication>

namespace ondrila::e2e {
namespace {

const QString notes = QString::fromLatin1(EndToEndDesktop::editorField);

// A rectangle in the test's report, where a run at several scales and frames can be compared.
void record(const char* key, const QRect& rect)
{
    testing::Test::RecordProperty(
        key, QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString());
}

class EditTest : public EndToEndTest {
protected:
    // Where the run gives the desktop several monitors, moves the editor's window onto the
    // editors' one (the GTK editors in their units, the Qt editor's field in its own), and waits
    // until its caret shows there.
    void moveEditorToItsMonitor()
    {
        if (QGuiApplication::screens().size() < 2)
            return;
        const QRect monitor = editorsMonitor();
        const QPoint device = monitor.topLeft() + QPoint(monitor.width() / 4, monitor.height() / 4);
        const QPoint to = desktop.editorKind() == EndToEndDesktop::Editor::qt ? inQtEditorUnits(device)
                                                                              : device / gtkEditorScale();
        switch (desktop.editorKind()) {
        case EndToEndDesktop::Editor::qt:
        case EndToEndDesktop::Editor::gtk4:
            desktop.editor.command(QStringLiteral("move %1 %2 %3").arg(notes).arg(to.x()).arg(to.y()));
            break;
        case EndToEndDesktop::Editor::gtk3:
            desktop.editor.command(QStringLiteral("move %1 %2").arg(to.x()).arg(to.y()));
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const std::optional<QRect> caret = desktop.editorTextBounds();
                return caret && monitor.contains(caret->center());
            },
            EndToEndDesktop::patienceMs))
            << "the editor did not come onto its monitor";
    }

    // Selects all of the editor's text, which brings the pill up beside the selection, checked by
    // the X server's geometry of its window and pictured as <pictures>-pill. `selection` is where
    // the text is, in device pixels.
    void selectForThePill(const QString& text, const QString& pictures, QRect& selection)
    {
        desktop.prepareEditor(text);
        ASSERT_NO_FATAL_FAILURE(moveEditorToItsMonitor());
        // The program watches the editor's selection from its focus event on, which the test
        // cannot see: the user's selection is made again until the pill comes.
        std::optional<PanelWatch::Change> pill;
        for (int tries = 0; !pill && tries < 10; ++tries) {
            const auto selecting = std::chrono::steady_clock::now();
            desktop.editor.command(QStringLiteral("caret %1 0").arg(notes));
            desktop.editor.command(QStringLiteral("select %1 0 %2").arg(notes).arg(text.size()));
            pill = desktop.waitForPanel(selecting, 2000);
        }
        ASSERT_TRUE(pill) << "no pill came up";
        const std::optional<QRect> selected = desktop.editorTextBounds();
        ASSERT_TRUE(selected) << "the editor shows no selection";
        selection = *selected;
        const std::optional<QRect> pillFrame = desktop.panels.frameOf(pill->window);
        ASSERT_TRUE(pillFrame);
        record("selection", selection);
        record("pill", *pillFrame);
        EXPECT_TRUE(PanelPlaces::pillBeside(*pillFrame, selection, desktopScale()));
        desktop.screenshot(pictures + QStringLiteral("-pill"));
    }

    // The Edit key brings the popover up beside the selection, pictured as <pictures>-popover.
    void openQuickActionsBeside(const QRect& selection, const QString& pictures)
    {
        const auto down = desktop.pressEdit();
        const std::optional<PanelWatch::Change> popover = desktop.waitForPanel(down);
        ASSERT_TRUE(popover) << "no popover came up";
        ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Fix grammar")));
        const std::optional<QRect> popoverFrame = desktop.panels.frameOf(popover->window);
        ASSERT_TRUE(popoverFrame);
        record("popover", *popoverFrame);
        EXPECT_TRUE(PanelPlaces::popoverBeside(*popoverFrame, selection, desktopScale()));
        desktop.screenshot(pictures + QStringLiteral("-popover"));
    }
};

class AskTest : public EndToEndTest {
protected:
    // The answer shows in the HUD and then in the card, each above the editor's caret, and
    // nothing is inserted.
    void answerAboveTheCaret();
};

TEST_F(EditTest, FixGrammarReplacesTheSelectionAndUndoRestoresIt)
{
    const QString original = QStringLiteral("this are wrong");
    const qsizetype before = desktop.history().size();
    QRect selection;
    ASSERT_NO_FATAL_FAILURE(selectForThePill(original, QStringLiteral("edit"), selection));
    ASSERT_NO_FATAL_FAILURE(openQuickActionsBeside(selection, QStringLiteral("edit")));
    ASSERT_TRUE(desktop.click(QStringLiteral("Fix grammar")));
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Insert"), EndToEndDesktop::patienceMs)) << "no result card";
    desktop.screenshot(QStringLiteral("edit-result-card"));
    ASSERT_TRUE(desktop.click(QStringLiteral("Insert")));

    const QString edited = QStringLiteral("this are wrong [fix-grammar]");
    EXPECT_TRUE(desktop.waitForEditorText(edited)) << desktop.editorText().toStdString();
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("edit")));

    ASSERT_TRUE(desktop.click(QStringLiteral("Undo")));
    EXPECT_TRUE(desktop.waitForEditorText(original)) << desktop.editorText().toStdString();
}

TEST_F(EditTest, ThePillAndThePopoverStandBesideAGtkEditorsSelection)
{
    ASSERT_TRUE(desktop.switchEditor(EndToEndDesktop::Editor::gtk3)) << "no GTK editor";
    QRect selection;
    ASSERT_NO_FATAL_FAILURE(selectForThePill(QStringLiteral("this are wrong"), QStringLiteral("edit-gtk"), selection));
    ASSERT_NO_FATAL_FAILURE(openQuickActionsBeside(selection, QStringLiteral("edit-gtk")));
}

// GTK 4 tells the places of its text only relative to its window.
TEST_F(EditTest, ThePillAndThePopoverStandBesideAGtkFourEditorsSelection)
{
    ASSERT_TRUE(desktop.switchEditor(EndToEndDesktop::Editor::gtk4)) << "no GTK 4 editor";
    QRect selection;
    ASSERT_NO_FATAL_FAILURE(selectForThePill(QStringLiteral("this are wrong"), QStringLiteral("edit-gtk4"), selection));
    ASSERT_NO_FATAL_FAILURE(openQuickActionsBeside(selection, QStringLiteral("edit-gtk4")));
}

// KDE's editor tells a selection made with the keys only by its caret's move, and its characters'
// places without a height; its text is not editable on the bus: the result is pasted over the
// selection. Run once: the runs of the Edit tests at other scales and frames move the tests' own
// editors.
class KdeEditTest : public EditTest {};

TEST_F(KdeEditTest, FixGrammarReplacesASelectionInKWrite)
{
    const QString original = QStringLiteral("this are wrong");
    test::KWriteFile editor(original);
    ASSERT_TRUE(test::spinUntil([&] { return desktop.panels.activeProcess() == editor.pid(); }, 20000))
        << "KWrite's window never became active";
    std::optional<PanelWatch::Change> pill;
    for (int tries = 0; !pill && tries < 10; ++tries) {
        const auto selecting = std::chrono::steady_clock::now();
        test::KWriteFile::key(QStringLiteral("ctrl+End shift+Home"));
        pill = desktop.waitForPanel(selecting, 2000);
    }
    ASSERT_TRUE(pill) << "no pill came up";
    const std::optional<QRect> pillFrame = desktop.panels.frameOf(pill->window);
    ASSERT_TRUE(pillFrame);
    record("pill", *pillFrame);
    desktop.screenshot(QStringLiteral("edit-kwrite-pill"));

    const auto down = desktop.pressEdit();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no popover came up";
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Fix grammar")));
    ASSERT_TRUE(desktop.click(QStringLiteral("Fix grammar")));
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Insert"), EndToEndDesktop::patienceMs)) << "no result card";
    ASSERT_TRUE(desktop.click(QStringLiteral("Insert")));

    // Read on the bus: keys of the test's own would meet the program's paste key.
    const QString edited = QStringLiteral("this are wrong [fix-grammar]");
    const AccessibleTree tree(editor.pid());
    std::optional<QString> shown;
    EXPECT_TRUE(test::spinUntil([&] { return (shown = tree.focusedText()) == edited; }, EndToEndDesktop::patienceMs))
        << shown.value_or(QStringLiteral("(no text)")).toStdString();
}

TEST_F(AskTest, ShowsTheAnswerInTheCardAndInsertsNothing)
{
    ASSERT_NO_FATAL_FAILURE(answerAboveTheCaret());
}

TEST_F(AskTest, ShowsTheAnswerAboveTheCaretOfAGtkFourEditor)
{
    ASSERT_TRUE(desktop.switchEditor(EndToEndDesktop::Editor::gtk4)) << "no GTK 4 editor";
    ASSERT_NO_FATAL_FAILURE(answerAboveTheCaret());
}

void AskTest::answerAboveTheCaret()
{
    desktop.server.setAnswerChunks({"The answer ", "is 42."});
    desktop.prepareEditor(QStringLiteral("Hello"));
    // The editor's first line where the HUD stands at the bottom centre of the editors' monitor, its
    // text under the HUD: the HUD and the card move up to clear the caret. The program's points and
    // the editor's are each at their own scale.
    const QRectF monitor = QRectF(editorsMonitor()).adjusted(0, 0, -1, -1);
    const qreal hudMiddle = PanelController::hudGap + PanelController::hudSize.height() / 2;
    const QPointF device(monitor.center().x() - PanelController::hudSize.width() / 4 * desktopScale(),
                         monitor.bottom() - (hudMiddle + 10) * desktopScale());
    const QPoint to = desktop.editorKind() == EndToEndDesktop::Editor::qt ? inQtEditorUnits(device.toPoint())
                                                                          : (device / desktop.editorScale()).toPoint();
    desktop.editor.command(QStringLiteral("move %1 %2 %3").arg(notes).arg(to.x()).arg(to.y()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return desktop.editor.command(QStringLiteral("geometry ") + notes).startsWith(QStringLiteral("%1 %2 ").arg(to.x()).arg(to.y())); },
        EndToEndDesktop::patienceMs))
        << "the window manager left the editor where it was";
    std::optional<QRect> caret;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (caret = desktop.editorTextBounds()).has_value(); }, EndToEndDesktop::patienceMs))
        << "the editor shows no caret";

    const qsizetype before = desktop.history().size();
    const auto down = desktop.pressAsk();
    const std::optional<PanelWatch::Change> hud = desktop.waitForPanel(down);
    ASSERT_TRUE(hud) << "no HUD came up";
    const std::optional<QRect> hudFrame = desktop.panels.frameOf(hud->window);
    ASSERT_TRUE(hudFrame);
    EXPECT_TRUE(PanelPlaces::above(*hudFrame, *caret, desktopScale()));
    ASSERT_TRUE(desktop.speak());
    const auto stop = desktop.pressDictate();

    ASSERT_TRUE(desktop.waitForText(QStringLiteral("The answer is 42."), EndToEndDesktop::patienceMs));
    desktop.screenshot(QStringLiteral("ask-answer-card"));
    const std::optional<PanelWatch::Change> card = desktop.waitForPanel(stop);
    ASSERT_TRUE(card && card->window != hud->window) << "no card came up";
    const std::optional<QRect> cardFrame = desktop.panels.frameOf(card->window);
    ASSERT_TRUE(cardFrame);
    EXPECT_TRUE(PanelPlaces::above(*cardFrame, *caret, desktopScale()));
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("ask")));
    EXPECT_EQ(desktop.editorText(), QStringLiteral("Hello"));
}

} // namespace
} // namespace ondrila::e2e
