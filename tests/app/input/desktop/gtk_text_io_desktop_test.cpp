#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/core/async/task_wait.h"
#include "tests/support/field_app.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <thread>

#include <gtest/gtest.h>

// X11's macros: after Qt's and gtest's headers.
#include "tests/app/input/desktop/held_trigger.h"

namespace ondrila {
namespace {

using test::finish;
using test::HeldTrigger;

// Text I/O against GTK 3's fields: its accessibility bridge counts characters, as the other
// ATK-based toolkits do, where Qt's counts UTF-16 units.
class GtkTextIODesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.start({}, QStringLiteral(ONDRILA_GTK_FIELD_APP_PATH))) << "needs the GTK field program";
        QGuiApplication::clipboard()->setText(QStringLiteral("A"));
    }

    void TearDown() override
    {
        QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
        EXPECT_TRUE(test::finishes(restored));
    }

    FocusSnapshot focus(const QString& field, const QString& text, TextRange selection)
    {
        return services.focus(app, field, text, selection);
    }

    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    TextIO& textIO = services.textIO;
    test::FieldApp app;
};

TEST_F(GtkTextIODesktopTest, DictationGetsItsSpaceAndIsMeasuredInCharacters)
{
    const struct {
        const char* name;
        QString before;
        QString dictated;
        QString after;
        TextRange range;
    } cases[] = {
        {"after a word", QStringLiteral("word"), QStringLiteral("text"), QStringLiteral("word text"), {4, 5}},
        {"after an emoji", QStringLiteral("ok 👍"), QStringLiteral("fine"), QStringLiteral("ok 👍 fine"), {4, 5}},
        {"an emoji", QString(), QStringLiteral("ok 👍"), QStringLiteral("ok 👍"), {0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FocusSnapshot snapshot = focus(QStringLiteral("plain"), c.before, {c.before.toUcs4().size(), 0});
        ASSERT_TRUE(snapshot.element);
        EXPECT_EQ(snapshot.element->unit, TextUnit::codePoints);
        const InsertOutcome outcome = finish(textIO.insert(c.dictated, snapshot));
        ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
        EXPECT_EQ(outcome.insertion->method, InsertMethod::accessibility);
        EXPECT_EQ(outcome.insertion->range, c.range);
        EXPECT_EQ(app.text(QStringLiteral("plain")), c.after);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A")) << "nothing went through the clipboard";
}

TEST_F(GtkTextIODesktopTest, ASelectionIsReplacedAndTheReplacementUndone)
{
    for (const QString& field : {QStringLiteral("plain"), QStringLiteral("notes")}) {
        SCOPED_TRACE(field.toStdString());
        const FocusSnapshot snapshot = focus(field, QStringLiteral("👍 say hello there"), {6, 5});
        ASSERT_EQ(snapshot.selectedText, QStringLiteral("hello"));
        const InsertOutcome written =
            finish(textIO.write(QStringLiteral("goodbye"), snapshot, snapshot.selectedRange, *snapshot.selectedText));
        ASSERT_EQ(written.kind, InsertOutcome::Kind::inserted);
        EXPECT_EQ(written.insertion->method, InsertMethod::accessibility);
        EXPECT_EQ(written.insertion->range, (TextRange {6, 7}));
        EXPECT_EQ(app.text(field), QStringLiteral("👍 say goodbye there"));

        const std::optional<Insertion> undone = finish(textIO.undo(*written.insertion, written.insertion->original));
        ASSERT_TRUE(undone);
        EXPECT_EQ(app.text(field), QStringLiteral("👍 say hello there"));
    }
}

// GTK answers over a connection of its own beside the accessibility bus; while this thread waits in
// its event loop, every answer must still reach the thread that asked.
TEST_F(GtkTextIODesktopTest, EveryAnswerReachesTheAskingThreadWhileTheGuiThreadWaitsInItsLoop)
{
    focus(QStringLiteral("notes"), QStringLiteral("say hello there"), {4, 5});
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        QElapsedTimer asked;
        asked.start();
        const std::optional<FocusSnapshot> snapshot = finish(textIO.snapshot());
        ASSERT_TRUE(snapshot);
        ASSERT_EQ(snapshot->selectedText, QStringLiteral("hello")) << "after " << asked.elapsed() << " ms";
        EXPECT_TRUE(snapshot->selectionBounds);
    }
}

// This process opens a connection to each GTK program when it first asks it something, on the
// worker, while this thread waits in its event loop: programs started and ended one after another,
// each asked for its text.
TEST(GtkProgramsOneAfterAnotherDesktopTest, EachAnswersWhileTheGuiThreadWaitsInItsLoop)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        test::FieldApp program;
        ASSERT_TRUE(program.start({}, QStringLiteral(ONDRILA_GTK_FIELD_APP_PATH))) << "needs the GTK field program";
        const QString text = QStringLiteral("round %1").arg(round);
        const FocusSnapshot snapshot = services.focus(program, QStringLiteral("notes"), text, {0, text.size()});
        EXPECT_EQ(snapshot.selectedText, text);
    }
}

// The snapshot of a key-down is taken while the trigger key is down: GTK takes the grab at once
// for a loss of focus, Qt once it has lasted 0.4 s. The field is still the target, with the
// character before its caret.
TEST(HeldTriggerDesktopTest, TheSnapshotFindsTheFieldWhileTheTriggerKeyIsDown)
{
    const struct {
        const char* name;
        QString program;
        int heldMs;
    } cases[] = {
        {"GTK", QStringLiteral(ONDRILA_GTK_FIELD_APP_PATH), 0},
        {"GTK 4", QStringLiteral(ONDRILA_GTK4_FIELD_APP_PATH), 0},
        {"Qt", QStringLiteral(ONDRILA_TEXT_FIELD_APP_PATH), 600},
    };
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FieldApp program;
        ASSERT_TRUE(program.start({}, c.program));
        services.focus(program, QStringLiteral("plain"), QStringLiteral("Hello"), {5, 0});
        const HeldTrigger trigger;
        ASSERT_TRUE(trigger) << "no X display";
        QTest::qWait(c.heldMs);
        const std::optional<FocusSnapshot> snapshot = finish(services.textIO.snapshot());
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->pid, program.pid());
        EXPECT_TRUE(snapshot->element) << "the field was not found";
        EXPECT_EQ(snapshot->selectedRange, (TextRange {5, 0}));
        EXPECT_EQ(snapshot->characterBefore, QStringLiteral("o"));
    }
}

// The trigger key goes down while the snapshot is being taken: GTK drops its window's active state
// and its field's focus together, at any point of the walk through its elements. The key is pressed
// from another thread at a later moment on each attempt, so that some attempts land between the
// window's state and the field's.
TEST(HeldTriggerDesktopTest, TheSnapshotFindsAGtkFieldWhenTheTriggerKeyGoesDownDuringIt)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    test::FieldApp program;
    ASSERT_TRUE(program.start({}, QStringLiteral(ONDRILA_GTK_FIELD_APP_PATH)));
    for (int attempt = 0; attempt < 40; ++attempt) {
        SCOPED_TRACE(attempt);
        services.focus(program, QStringLiteral("notes"), QStringLiteral("say hello there"), {4, 5});
        std::optional<HeldTrigger> trigger;
        QCoro::Task<std::optional<FocusSnapshot>> taken = services.textIO.snapshot();
        std::thread presser([&] {
            std::this_thread::sleep_for(std::chrono::microseconds(250 * attempt));
            trigger.emplace();
        });
        const std::optional<FocusSnapshot> snapshot = finish(std::move(taken));
        presser.join();
        ASSERT_TRUE(trigger && *trigger) << "no X display";
        ASSERT_TRUE(snapshot);
        EXPECT_TRUE(snapshot->element) << "the field was not found";
        EXPECT_EQ(snapshot->selectedRange, (TextRange {4, 5}));
    }
}

// When a keyboard grab ends, GTK shows its window active at once and its field focused only once
// its loop is next idle. The field is waited for while its window has the focus; one that does
// not come back is not taken for the target (whatever has the focus now shows none on the bus).
TEST_F(GtkTextIODesktopTest, AWindowActiveBeforeItsFieldShowsTheFocusIsWaitedFor)
{
    const struct {
        const char* name;
        int backAfterMs;
        bool found;
    } cases[] = {
        {"the focus comes back", 50, true},
        {"the focus stays away", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        focus(QStringLiteral("notes"), QStringLiteral("say hello there"), {4, 5});
        ASSERT_EQ(app.command(QStringLiteral("blur notes %1").arg(c.backAfterMs)), QStringLiteral("ok"));
        const std::optional<FocusSnapshot> snapshot = finish(textIO.snapshot());
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->pid, app.pid());
        EXPECT_EQ(snapshot->element.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(snapshot->selectedRange, (TextRange {4, 5}));
        }
    }
}

// GTK follows a change of the desktop's window scaling while it runs: the snapshot places its text
// at the new scale. The window stands at the screen's top left, where its text at the program's
// own scale would also lie inside it: only the measurement tells the two apart.
TEST_F(GtkTextIODesktopTest, TheTargetsScaleIsMeasuredAgainWhenItsWindowScalingChanges)
{
    ASSERT_EQ(app.command(QStringLiteral("move 0 0")), QStringLiteral("ok"));
    const FocusSnapshot atOne = focus(QStringLiteral("plain"), QStringLiteral("hello"), {0, 5});
    ASSERT_TRUE(atOne.elementFrame);
    const QSize field = atOne.elementFrame->size();
    for (const int scale : {2, 1}) {
        SCOPED_TRACE(scale);
        ASSERT_EQ(app.command(QStringLiteral("scale %1").arg(scale)), QStringLiteral("ok"));
        const QSize expected = field * scale / services.screens.devicePixelRatio();
        QSize placed;
        const bool rescaled = QTest::qWaitFor(
            [&] {
                const std::optional<FocusSnapshot> snapshot = finish(textIO.snapshot());
                placed = snapshot && snapshot->elementFrame ? snapshot->elementFrame->size() : QSize();
                return std::abs(placed.width() - expected.width()) <= 2 && std::abs(placed.height() - expected.height()) <= 2;
            },
            10000);
        EXPECT_TRUE(rescaled) << "the field is placed at " << placed.width() << "x" << placed.height() << ", not "
                              << expected.width() << "x" << expected.height();
    }
}

TEST_F(GtkTextIODesktopTest, AnInvisibleEntryIsAPasswordField)
{
    const FocusSnapshot snapshot = focus(QStringLiteral("password"), QStringLiteral("secret"), {0, 0});
    EXPECT_TRUE(snapshot.isSecure);
    EXPECT_EQ(finish(textIO.insert(QStringLiteral("text"), snapshot)).kind, InsertOutcome::Kind::refused);
    EXPECT_EQ(app.text(QStringLiteral("password")), QStringLiteral("secret"));
}

} // namespace
} // namespace ondrila
