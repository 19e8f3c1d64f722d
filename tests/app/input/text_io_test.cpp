#include "app/input/text_io.h"

#include "app/input/own_text_field.h"
#include "app/input/pasteboard.h"
#include "platform/accessibility/fake/fake_accessibility_access.h"
#include "platform/keys/fake/fake_key_synthesizer.h"
#include "platform/pasteboard/fake/fake_clipboard.h"
#include "platform/windows/fake/fake_screen_geometry.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/core/async/task_wait.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Field = FakeAccessibilityAccess::Field;

constexpr qint64 targetPid = 4242;
const QString field = QStringLiteral("field");

template<typename T>
T finish(QCoro::Task<T> task)
{
    EXPECT_TRUE(test::finishes(task));
    return QCoro::waitFor(std::move(task));
}

// Another application with one focused text field; a paste key types the clipboard's text into
// it (fetching it), as a real application would.
class TextIOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clipboard.copyByUser(QStringLiteral("A"));
        keys.onPress = [this](SyntheticKey key) {
            Field& target = access.fields.at(field);
            if (key == SyntheticKey::paste) {
                const QString pasted = *clipboard.text();
                clipboard.readBy(targetPid);
                target.text.replace(target.selection.location, target.selection.length, pasted);
                target.selection = {target.selection.location + pasted.size(), 0};
            }
        };
    }

    void focus(const QString& text, TextRange selection, const QString& appId = QStringLiteral("editor"),
               ElementRole role = ElementRole::other, TextUnit unit = TextUnit::codePoints)
    {
        access.focused = FocusedApplication {targetPid, appId, appId};
        access.focusedFieldOf[targetPid] = field;
        Field& target = access.fields[field];
        target.text = text;
        target.selection = selection;
        target.role = role;
        target.unit = unit;
    }

    Field& target() { return access.fields.at(field); }
    FocusSnapshot snapshot() { return finish(textIO.snapshot()).value(); }

    FakeAccessibilityAccess access;
    FakeClipboard clipboard;
    FakeClipboard primary;
    FakeKeySynthesizer keys;
    test::FakeSleeper sleeper;
    Pasteboard pasteboard {clipboard, primary, keys, sleeper.function()};
    OwnTextField own {QStringLiteral("ondrila")};
    FakeScreenGeometry screens;
    TextIO textIO {access, pasteboard, keys, own, screens, sleeper.function()};
};

TEST_F(TextIOTest, SnapshotOfASelection)
{
    focus(QStringLiteral("hello world"), {0, 11}, QStringLiteral("ondrila-text-field-app"));
    const FocusSnapshot taken = snapshot();
    EXPECT_EQ(taken.pid, targetPid);
    EXPECT_EQ(taken.bundleID, QStringLiteral("ondrila-text-field-app"));
    EXPECT_EQ(taken.element, FakeAccessibilityAccess::element(field));
    EXPECT_FALSE(taken.isSecure);
    EXPECT_EQ(taken.selectedText, QStringLiteral("hello world"));
    EXPECT_EQ(taken.selectedRange, (TextRange {0, 11}));
    EXPECT_TRUE(taken.hasSelection());
    EXPECT_EQ(taken.selectionBounds, FakeAccessibilityAccess::characterBox(target(), {0, 11}));
    EXPECT_EQ(taken.caretBounds, QRect(210, 200, 1, 20));
    EXPECT_EQ(taken.elementFrame, target().frame);
}

TEST_F(TextIOTest, APasswordFieldIsSecureAndNothingOfItIsRead)
{
    focus(QStringLiteral("hunter2"), {0, 7}, QStringLiteral("editor"), ElementRole::password);
    const FocusSnapshot taken = snapshot();
    EXPECT_TRUE(taken.isSecure);
    EXPECT_EQ(taken.selectedText, std::nullopt);
    EXPECT_EQ(taken.selectedRange, std::nullopt);
    EXPECT_EQ(taken.caretBounds, std::nullopt);
    EXPECT_EQ(taken.elementFrame, target().frame);
    EXPECT_EQ(target().contentReads, 0);
}

TEST_F(TextIOTest, CaretFallsBackToTheEdgeOfTheCharacterBefore)
{
    struct Row {
        const char* name;
        QString text;
        TextRange selection;
        bool caretHasHeight;
        std::optional<QRect> caret;
    };
    const std::vector<Row> rows = {
        {"caret reported", QStringLiteral("word"), {4, 0}, true, QRect(140, 200, 1, 20)},
        {"end of text, no height", QStringLiteral("word"), {4, 0}, false, QRect(140, 200, 1, 20)},
        {"empty field, no height", QString(), {0, 0}, false, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        focus(row.text, row.selection);
        target().caretHasHeight = row.caretHasHeight;
        const FocusSnapshot taken = snapshot();
        EXPECT_EQ(taken.caretBounds, row.caret);
        EXPECT_EQ(taken.selectionBounds, std::nullopt);
        EXPECT_FALSE(taken.hasSelection());
    }
}

TEST_F(TextIOTest, NoFocusedApplicationGivesNoSnapshotAndNoElementGivesABareOne)
{
    EXPECT_EQ(finish(textIO.snapshot()), std::nullopt);
    access.focused = FocusedApplication {targetPid, QStringLiteral("desktop"), std::nullopt};
    const FocusSnapshot bare = snapshot();
    EXPECT_EQ(bare.pid, targetPid);
    EXPECT_EQ(bare.element, std::nullopt);
    EXPECT_FALSE(bare.isSecure);
}

TEST_F(TextIOTest, DictationAfterAWordGetsALeadingSpace)
{
    struct Row {
        QString before;
        QString inserted;
    };
    for (const Row& row : std::vector<Row> {{QStringLiteral("word"), QStringLiteral(" text")},
                                            {QStringLiteral("word "), QStringLiteral("text")},
                                            {QString(), QStringLiteral("text")}}) {
        SCOPED_TRACE(row.before.toStdString());
        focus(row.before, {row.before.size(), 0});
        const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), snapshot()));
        ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
        EXPECT_EQ(target().text, row.before + row.inserted);
        EXPECT_EQ(outcome.insertion->method, InsertMethod::accessibility);
        EXPECT_EQ(outcome.insertion->inserted, row.inserted);
        EXPECT_EQ(outcome.insertion->range, (TextRange {row.before.size(), row.inserted.size()}));
    }
    EXPECT_EQ(clipboard.text(), QStringLiteral("A"));
}

TEST_F(TextIOTest, FocusMovedToAnotherApplicationLeavesTheTextOnTheClipboard)
{
    focus(QStringLiteral("word"), {4, 0});
    const FocusSnapshot taken = snapshot();
    access.focused = FocusedApplication {targetPid + 1, QStringLiteral("other"), std::nullopt};

    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), taken));
    EXPECT_EQ(outcome.kind, InsertOutcome::Kind::copiedToClipboard);
    EXPECT_EQ(clipboard.contents, (ClipboardContents {{QStringLiteral("text/plain"), " text"}}));
    EXPECT_FALSE(pasteboard.hasPendingRestore());
    EXPECT_EQ(target().text, QStringLiteral("word"));
    EXPECT_TRUE(keys.presses.empty());
}

TEST_F(TextIOTest, APasswordFieldIsRefusedBeforeAnythingIsReadAndTheClipboardStays)
{
    focus(QStringLiteral("secret"), {6, 0}, QStringLiteral("editor"), ElementRole::password);
    const FocusSnapshot taken = snapshot();
    const quint64 changes = clipboard.changeCount();

    EXPECT_EQ(finish(textIO.insert(QStringLiteral("text"), taken)).kind, InsertOutcome::Kind::refused);
    EXPECT_EQ(finish(textIO.write(QStringLiteral("text"), taken, std::nullopt, QString())).kind, InsertOutcome::Kind::refused);
    EXPECT_EQ(target().contentReads, 0);
    EXPECT_EQ(target().text, QStringLiteral("secret"));
    EXPECT_EQ(clipboard.changeCount(), changes);
    EXPECT_TRUE(keys.presses.empty());
}

TEST_F(TextIOTest, AFieldThatBecameAPasswordFieldIsRefused)
{
    focus(QStringLiteral("word"), {4, 0});
    const FocusSnapshot taken = snapshot();
    target().role = ElementRole::password;
    target().contentReads = 0;
    EXPECT_EQ(finish(textIO.insert(QStringLiteral("text"), taken)).kind, InsertOutcome::Kind::refused);
    EXPECT_EQ(target().contentReads, 0);
}

TEST_F(TextIOTest, ATargetThatIgnoresTheWriteIsPastedIntoAndLearnedAsPasteOnly)
{
    focus(QStringLiteral("word"), {4, 0}, QStringLiteral("stubborn"));
    target().ignoresWrites = true;
    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), snapshot()));

    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::paste);
    EXPECT_EQ(outcome.insertion->range, (TextRange {4, 5}));
    EXPECT_EQ(target().text, QStringLiteral("word text"));
    EXPECT_TRUE(textIO.pasteOnly().contains(QStringLiteral("stubborn")));

    // The next write goes straight to the clipboard: a write through accessibility would now
    // land, since the field has stopped ignoring them.
    sleeper.elapse();
    target().ignoresWrites = false;
    const InsertOutcome next = finish(textIO.insert(QStringLiteral("more"), snapshot()));
    EXPECT_EQ(next.insertion->method, InsertMethod::paste);
    EXPECT_EQ(keys.presses.size(), 2u);
}

TEST_F(TextIOTest, AWriteThatWentUnansweredIsSettledBeforeAnyPaste)
{
    struct Row {
        const char* name;
        bool answersLate;
        bool staysBusy;
        bool ignores;
        bool refuses;
        InsertMethod method;
        std::optional<TextRange> range;
        int answerWaits;
    };
    const std::vector<Row> rows = {
        {"answered in time", false, false, false, false, InsertMethod::accessibility, TextRange {4, 5}, 0},
        {"answered late: made", true, false, false, false, InsertMethod::accessibility, TextRange {4, 5}, 1},
        {"answered late: ignored", true, false, true, false, InsertMethod::paste, TextRange {4, 5}, 1},
        {"never answered: may yet be made", true, true, false, false, InsertMethod::accessibility, std::nullopt, 1},
        {"refused: pasted at once", false, false, false, true, InsertMethod::paste, TextRange {4, 5}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        keys.presses.clear();
        focus(QStringLiteral("word"), {4, 0}, QStringLiteral("editor-") + QString::fromLatin1(row.name));
        target().answersWritesLate = row.answersLate;
        target().staysBusy = row.staysBusy;
        target().ignoresWrites = row.ignores;
        target().refusesWrites = row.refuses;
        target().answerWaits = 0;
        const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), snapshot()));

        ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
        EXPECT_EQ(outcome.insertion->method, row.method);
        EXPECT_EQ(outcome.insertion->range, row.range);
        EXPECT_EQ(target().text, QStringLiteral("word text")) << "once";
        EXPECT_EQ(keys.presses.size(), row.method == InsertMethod::paste ? 1u : 0u);
        EXPECT_EQ(target().answerWaits, row.answerWaits);
        if (pasteboard.hasPendingRestore())
            sleeper.elapse();
        EXPECT_EQ(clipboard.text(), QStringLiteral("A"));
    }
}

// The target was too slow for an earlier question: it is asked nothing more until it is waited for.
TEST_F(TextIOTest, ABusyTargetGetsThePasteSpacedAsAtTheKeyDownAndUndoWaitsForIt)
{
    focus(QStringLiteral("word"), {4, 0});
    const FocusSnapshot taken = snapshot();
    target().quiet = true;
    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), taken));

    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::paste);
    EXPECT_EQ(outcome.insertion->inserted, QStringLiteral(" text"));
    EXPECT_EQ(outcome.insertion->range, (TextRange {4, 5})) << "where the caret was seen";
    EXPECT_EQ(target().text, QStringLiteral("word text"));
    EXPECT_EQ(target().answerWaits, 0) << "a paste needs no answer";
    sleeper.elapse();

    const std::optional<Insertion> undone = finish(textIO.undo(*outcome.insertion, QString()));
    ASSERT_TRUE(undone);
    EXPECT_EQ(target().answerWaits, 1);
    EXPECT_EQ(target().selection, (TextRange {4, 5}));
    EXPECT_EQ(keys.presses.back().first, SyntheticKey::deleteBackward);
}

TEST_F(TextIOTest, RangesCountInTheTargetsUnit)
{
    for (const auto& [unit, length] : std::vector<std::pair<TextUnit, qint64>> {{TextUnit::codePoints, 4},
                                                                              {TextUnit::utf16, 5}}) {
        SCOPED_TRACE(int(unit));
        focus(QString(), {0, 0}, QStringLiteral("editor"), ElementRole::other, unit);
        const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("ok 👍"), snapshot()));
        ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
        EXPECT_EQ(outcome.insertion->method, InsertMethod::accessibility);
        EXPECT_EQ(outcome.insertion->range, (TextRange {0, length}));
    }
}

TEST_F(TextIOTest, UndoRestoresTheOriginalUnlessTheUserEditedTheText)
{
    focus(QStringLiteral("say hello there"), {4, 5});
    const FocusSnapshot taken = snapshot();
    const InsertOutcome written = finish(textIO.write(QStringLiteral("goodbye"), taken, taken.selectedRange,
                                                      *taken.selectedText));
    ASSERT_EQ(written.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(target().text, QStringLiteral("say goodbye there"));

    const std::optional<Insertion> undone = finish(textIO.undo(*written.insertion, written.insertion->original));
    ASSERT_TRUE(undone);
    EXPECT_EQ(target().text, QStringLiteral("say hello there"));
    EXPECT_EQ(undone->range, (TextRange {4, 5}));
    EXPECT_EQ(undone->inserted, QStringLiteral("hello"));

    target().text = QStringLiteral("say hellO there");
    EXPECT_EQ(finish(textIO.undo(*undone, QStringLiteral("goodbye"))), std::nullopt);
    EXPECT_EQ(target().text, QStringLiteral("say hellO there"));
}

TEST_F(TextIOTest, UndoAfterTheUserMovedOnGivesNothing)
{
    focus(QStringLiteral("word"), {4, 0});
    const InsertOutcome written = finish(textIO.insert(QStringLiteral("text"), snapshot()));
    access.focused->pid = targetPid + 1;
    EXPECT_EQ(finish(textIO.undo(*written.insertion, QString())), std::nullopt);
    EXPECT_EQ(target().text, QStringLiteral("word text"));
}

TEST_F(TextIOTest, BrowsersAreAlwaysPastedIntoAndUndoSelectsAndDeletes)
{
    focus(QStringLiteral("word"), {4, 0}, QStringLiteral("Google-chrome"));
    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), snapshot()));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::paste);
    EXPECT_EQ(outcome.insertion->range, (TextRange {4, 5}));
    EXPECT_EQ(target().text, QStringLiteral("word text"));

    sleeper.elapse();
    const std::optional<Insertion> undone = finish(textIO.undo(*outcome.insertion, QString()));
    ASSERT_TRUE(undone);
    EXPECT_EQ(target().selection, (TextRange {4, 5}));
    EXPECT_EQ(keys.presses.back().first, SyntheticKey::deleteBackward);
}

TEST_F(TextIOTest, TerminalsGetTheirPasteChordAndNeverABlindUndo)
{
    const struct {
        QString appId;
        ElementRole role;
        ShortcutStyle style;
    } terminals[] = {
        {QStringLiteral("kitty"), ElementRole::other, ShortcutStyle::terminal},
        {QStringLiteral("unknown-term"), ElementRole::terminal, ShortcutStyle::terminal},
        {QStringLiteral("XTerm"), ElementRole::other, ShortcutStyle::selectionTerminal},
    };
    // Each reads the list of formats as the clipboard changes, as GNOME Terminal does.
    clipboard.onReplace = [this] { clipboard.readBy(targetPid, Clipboard::formatList); };
    for (const auto& [appId, role, style] : terminals) {
        SCOPED_TRACE(appId.toStdString());
        keys.presses.clear();
        focus(QStringLiteral("$ "), {2, 0}, appId, role);
        const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("ls"), snapshot()));
        ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
        EXPECT_EQ(keys.presses, (decltype(keys.presses) {{SyntheticKey::paste, style}}));
        sleeper.elapse();

        // Without a range to check, a terminal's paste cannot be taken back.
        Insertion blind = *outcome.insertion;
        blind.range.reset();
        EXPECT_EQ(finish(textIO.undo(blind, QString())), std::nullopt);
        EXPECT_EQ(keys.presses.size(), 1u) << "no Ctrl+Z reaches a terminal";
    }
}

TEST_F(TextIOTest, ABlindUndoOfAPasteTypesUndoAndPastesTheOriginalBack)
{
    access.focused = FocusedApplication {targetPid, QStringLiteral("canvas"), std::nullopt};
    keys.onPress = [](SyntheticKey) {};
    const Insertion pasted {targetPid, QStringLiteral("canvas"), std::nullopt, InsertMethod::paste, std::nullopt,
                            QStringLiteral("new"), QStringLiteral("old")};
    QCoro::Task<std::optional<Insertion>> task = textIO.undo(pasted, QStringLiteral("old"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sleeper.pending() == 1; }));
    ASSERT_EQ(keys.presses.size(), 1u);
    EXPECT_EQ(keys.presses[0].first, SyntheticKey::undo);
    EXPECT_EQ(sleeper.sleeps().back()->duration, std::chrono::milliseconds(120));
    sleeper.elapse();
    const std::optional<Insertion> undone = finish(std::move(task));
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->method, InsertMethod::paste);
    EXPECT_EQ(keys.presses.back().first, SyntheticKey::paste);

    // An accessibility insertion is never undone blindly.
    Insertion written = pasted;
    written.method = InsertMethod::accessibility;
    EXPECT_EQ(finish(textIO.undo(written, QStringLiteral("old"))), std::nullopt);
}

// The program's own window: a focused line edit stands in for the other application.
class OwnWindowTextIOTest : public TextIOTest {
protected:
    void SetUp() override
    {
        TextIOTest::SetUp();
        edit = new QLineEdit(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return own.isFrontmost() && edit->hasFocus(); }));
    }

    QWidget window;
    QLineEdit* edit = nullptr;
};

TEST_F(OwnWindowTextIOTest, InsertsIntoTheFocusedFieldAndUndoes)
{
    edit->setText(QStringLiteral("word"));
    const FocusSnapshot taken = snapshot();
    EXPECT_EQ(taken.pid, OwnTextField::ownPid());
    EXPECT_EQ(taken.appName, QStringLiteral("Ondrila"));
    EXPECT_EQ(taken.element, std::nullopt);
    EXPECT_EQ(taken.selectedRange, (TextRange {4, 0}));

    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), taken));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(edit->text(), QStringLiteral("word text"));
    EXPECT_EQ(finish(textIO.undo(*outcome.insertion, QString()))->range, (TextRange {4, 0}));
    EXPECT_EQ(edit->text(), QStringLiteral("word"));
}

TEST_F(OwnWindowTextIOTest, AnotherProgramThatTheWindowSystemCallsActiveIsTheTarget)
{
    // Qt still calls our window active for a moment after the user switched to another program.
    focus(QStringLiteral("word"), {4, 0});
    const FocusSnapshot taken = snapshot();
    EXPECT_EQ(taken.pid, targetPid);
    EXPECT_EQ(taken.selectedRange, (TextRange {4, 0}));
    EXPECT_EQ(finish(textIO.focusedApplication())->pid, targetPid);

    access.focused = FocusedApplication {OwnTextField::ownPid(), QStringLiteral("ondrila"), QStringLiteral("Ondrila")};
    EXPECT_EQ(snapshot().pid, OwnTextField::ownPid());
    EXPECT_EQ(finish(textIO.focusedApplication())->pid, OwnTextField::ownPid());
}

TEST_F(OwnWindowTextIOTest, APasswordFieldIsSecure)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setText(QStringLiteral("secret"));
    const FocusSnapshot taken = snapshot();
    EXPECT_TRUE(taken.isSecure);
    EXPECT_EQ(taken.selectedText, std::nullopt);
    EXPECT_EQ(finish(textIO.insert(QStringLiteral("text"), taken)).kind, InsertOutcome::Kind::refused);
    EXPECT_EQ(edit->text(), QStringLiteral("secret"));
}

} // namespace
} // namespace ondrila
