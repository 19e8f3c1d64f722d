#include "tests/e2e/e2e_test.h"

#include "tests/e2e/clipboard_manager.h"
#include "tests/support/spin_until.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

#include <signal.h>

namespace ondrila::e2e {
namespace {

using namespace std::chrono_literals;

const QString previous = QStringLiteral("PREVIOUS");

// An editor that is busy (stopped) for a while right after the stop key, with the user's own text
// on the clipboard: the dictation arrives once with its space, the editor's Undo (Ctrl+Z) takes it
// out in one step, and the user's clipboard comes back.
class BusyEditorTest : public EndToEndTest {
protected:
    void useEditor(const QString& path)
    {
        desktop.editor.quit();
        ASSERT_TRUE(desktop.editor.start({}, path)) << "no editor";
    }

    bool clipboardHolds(const QString& text)
    {
        return test::spinUntil([&] { return QGuiApplication::clipboard()->text() == text; }, EndToEndDesktop::patienceMs);
    }

    void dictateWithTheEditorStoppedFor(std::chrono::milliseconds stopped)
    {
        desktop.prepareEditor(QStringLiteral("Hello"));
        QGuiApplication::clipboard()->setText(previous);
        ASSERT_TRUE(clipboardHolds(previous));
        const qsizetype before = desktop.history().size();

        const auto down = desktop.pressDictate();
        ASSERT_TRUE(desktop.waitForPanel(down)) << "no HUD came up";
        ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
        ASSERT_TRUE(desktop.speak());
        desktop.pressDictate();
        const auto editor = pid_t(desktop.editor.pid());
        ASSERT_EQ(::kill(editor, SIGSTOP), 0);
        test::spinUntil([] { return false; }, int(stopped.count()));
        ASSERT_EQ(::kill(editor, SIGCONT), 0);

        const QString expected = QStringLiteral("Hello and then some.");
        EXPECT_TRUE(desktop.waitForEditorText(expected)) << desktop.editorText().toStdString();
        EXPECT_TRUE(clipboardHolds(previous)) << QGuiApplication::clipboard()->text().toStdString();
        EXPECT_TRUE(recordedOnce(before, QStringLiteral("dictate")));
        EXPECT_EQ(desktop.editorText().toStdString(), expected.toStdString()) << "nothing more arrives";

        desktop.input.press("Control_L");
        desktop.input.tap("z");
        desktop.input.release("Control_L");
        EXPECT_TRUE(desktop.waitForEditorText(QStringLiteral("Hello"))) << desktop.editorText().toStdString();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), previous.toStdString());
        ASSERT_TRUE(test::spinUntil([&] { return !desktop.panels.anyMapped(); }, EndToEndDesktop::patienceMs))
            << "the session never ended";
    }
};

const std::chrono::milliseconds stops[] = {350ms, 500ms, 1000ms, 3000ms};

TEST_F(BusyEditorTest, AQtEditorBusyAfterTheStopGetsTheDictationOnce)
{
    for (const std::chrono::milliseconds stopped : stops) {
        SCOPED_TRACE(stopped.count());
        ASSERT_NO_FATAL_FAILURE(dictateWithTheEditorStoppedFor(stopped));
    }
}

TEST_F(BusyEditorTest, AGtkEditorBusyAfterTheStopGetsTheDictationOnce)
{
    ASSERT_NO_FATAL_FAILURE(useEditor(QStringLiteral(ONDRILA_GTK_FIELD_APP_PATH)));
    for (const std::chrono::milliseconds stopped : stops) {
        SCOPED_TRACE(stopped.count());
        ASSERT_NO_FATAL_FAILURE(dictateWithTheEditorStoppedFor(stopped));
    }
}

// A clipboard manager reads the dictation's borrowed contents the moment they are put there: its
// reads are not the editor's paste, so the user's clipboard waits for the editor, and the manager
// keeps the user's copy but never the dictation.
TEST_F(BusyEditorTest, WithAClipboardManagerRunningABusyEditorGetsTheDictationOnce)
{
    ClipboardManager manager;
    QString why;
    ASSERT_TRUE(manager.start(why)) << why.toStdString();
    for (const std::chrono::milliseconds stopped : {500ms, 1000ms, 3000ms}) {
        SCOPED_TRACE(stopped.count());
        ASSERT_NO_FATAL_FAILURE(dictateWithTheEditorStoppedFor(stopped));
        EXPECT_TRUE(manager.keeps(previous)) << "the manager is at work";
        const std::optional<QStringList> history = manager.history();
        ASSERT_TRUE(history) << "the manager stopped answering";
        EXPECT_TRUE(std::ranges::none_of(*history, [](const QString& text) { return text.contains(u"then some"); }))
            << history->join(u'|').toStdString();
    }
}

} // namespace
} // namespace ondrila::e2e
