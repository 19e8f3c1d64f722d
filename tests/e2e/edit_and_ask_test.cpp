#include "tests/e2e/e2e_test.h"

namespace ondrila::e2e {
namespace {

using EditTest = EndToEndTest;
using AskTest = EndToEndTest;

TEST_F(EditTest, FixGrammarReplacesTheSelectionAndUndoRestoresIt)
{
    const QString original = QStringLiteral("this are wrong");
    desktop.prepareEditor(original, 0);
    const qsizetype before = desktop.history().size();
    const auto down = desktop.pressEdit();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no popover came up";
    ASSERT_TRUE(desktop.click(QStringLiteral("Fix grammar")));
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Insert"), 10000)) << "no result card";
    desktop.screenshot(QStringLiteral("edit-result-card"));
    ASSERT_TRUE(desktop.click(QStringLiteral("Insert")));

    const QString edited = QStringLiteral("this are wrong [fix-grammar]");
    EXPECT_TRUE(desktop.waitForEditorText(edited)) << desktop.editorText().toStdString();
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("edit")));

    ASSERT_TRUE(desktop.click(QStringLiteral("Undo")));
    EXPECT_TRUE(desktop.waitForEditorText(original)) << desktop.editorText().toStdString();
}

TEST_F(AskTest, ShowsTheAnswerInTheCardAndInsertsNothing)
{
    desktop.server.setAnswerChunks({"The answer ", "is 42."});
    desktop.prepareEditor(QStringLiteral("Hello"));
    const qsizetype before = desktop.history().size();
    const auto down = desktop.pressAsk();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no HUD came up";
    ASSERT_TRUE(desktop.speak());
    desktop.pressDictate();

    // The transcription alone can take over ten seconds on a loaded machine.
    ASSERT_TRUE(desktop.waitForText(QStringLiteral("The answer is 42."), 30000));
    desktop.screenshot(QStringLiteral("ask-answer-card"));
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("ask")));
    EXPECT_EQ(desktop.editorText(), QStringLiteral("Hello"));
}

} // namespace
} // namespace ondrila::e2e
