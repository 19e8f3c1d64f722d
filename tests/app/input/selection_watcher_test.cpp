#include "app/input/selection_watcher.h"

#include "app/input/own_text_field.h"
#include "app/input/pasteboard.h"
#include "app/input/selection_pill_presenter.h"
#include "app/input/text_io.h"
#include "app/shell/app_settings.h"
#include "platform/accessibility/fake/fake_accessibility_access.h"
#include "platform/keys/fake/fake_key_synthesizer.h"
#include "platform/keys/fake/fake_keyboard_layouts.h"
#include "platform/pasteboard/fake/fake_clipboard.h"
#include "platform/windows/fake/fake_screen_geometry.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/support/temp_settings.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

constexpr qint64 editorPid = 100;
constexpr qint64 otherPid = 200;

class RecordingPill : public SelectionPillPresenter {
public:
    bool isVisible() const override { return visible; }
    void show(const QRect& bounds) override
    {
        visible = true;
        shownAt = bounds;
        ++shows;
    }
    void hide() override { visible = false; }

    bool visible = false;
    std::optional<QRect> shownAt;
    int shows = 0;
};

// The settle wait runs on a sleeper the test ends; the snapshot comes from a fake field.
class SelectionWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        select(QStringLiteral("one two three"), editorPid, QStringLiteral("editor"));
        watcher.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.observedPid() == editorPid; }));
    }

    void select(const QString& text, qint64 pid, const QString& appId, ElementRole role = ElementRole::other)
    {
        access.focused = FocusedApplication {pid, appId, appId};
        access.focusedFieldOf[pid] = QStringLiteral("field");
        FakeAccessibilityAccess::Field& field = access.fields[QStringLiteral("field")];
        field.text = text;
        field.selection = {0, text.size()};
        field.role = role;
    }

    // An event from the accessibility bus, as the worker would deliver it.
    void signal(AccessibilityEvent::Kind kind, qint64 pid)
    {
        Q_EMIT textIO.accessibilityEvent(AccessibilityEvent {kind, pid});
        QCoreApplication::processEvents();
    }

    // Lets the newest settle wait end and the check run.
    void settle()
    {
        ASSERT_GT(sleeper.pending(), 0);
        EXPECT_EQ(sleeper.sleeps().back()->duration, 600ms);
        sleeper.elapse();
        QTest::qWait(50);
    }

    FakeAccessibilityAccess access;
    FakeClipboard clipboard;
    FakeClipboard primary;
    FakeKeySynthesizer keys;
    test::FakeSleeper sleeper;
    Pasteboard pasteboard {clipboard, primary, keys, sleeper.function()};
    OwnTextField own {QStringLiteral("ondrila")};
    FakeScreenGeometry screens;
    TextIO textIO {access, pasteboard, keys, own, screens};
    test::TempSettings temp;
    FakeKeyboardLayouts layouts;
    AppSettings settings {temp.store(), layouts};
    RecordingPill pill;
    bool active = true;
    SelectionWatcher watcher {textIO, settings, pill, [this] { return active; }, sleeper.function()};
};

TEST_F(SelectionWatcherTest, ThreeWordsBringThePillAfterTheLastSelectionEvent)
{
    signal(AccessibilityEvent::Kind::selectionChanged, editorPid);
    signal(AccessibilityEvent::Kind::selectionChanged, editorPid);
    signal(AccessibilityEvent::Kind::selectionChanged, editorPid);
    EXPECT_EQ(sleeper.pending(), 1) << "each event restarts the wait";
    EXPECT_FALSE(pill.visible);

    settle();
    EXPECT_TRUE(pill.visible);
    EXPECT_EQ(pill.shows, 1);
    EXPECT_EQ(pill.shownAt, QRect(100, 200, 130, 20));
}

// Typing in a large document pauses often: with nothing selected, the pause asks the editor
// for its selection alone, not for text or places it may build its whole document to give.
TEST_F(SelectionWatcherTest, APauseWithNothingSelectedAsksForTheSelectionAlone)
{
    FakeAccessibilityAccess::Field& field = access.fields[QStringLiteral("field")];
    field.selection = {4, 0}; // a caret after "one ", a character before it
    field.contentReads = 0;
    signal(AccessibilityEvent::Kind::selectionChanged, editorPid);
    settle();
    EXPECT_FALSE(pill.visible);
    EXPECT_EQ(field.contentReads, 1);

    field.selection = {0, 13};
    signal(AccessibilityEvent::Kind::selectionChanged, editorPid);
    settle();
    EXPECT_TRUE(pill.visible) << "a selection is read in full";
}

TEST_F(SelectionWatcherTest, NoPillForWhatShouldNotHaveOne)
{
    struct Row {
        const char* name;
        QString text;
        QString appId;
        ElementRole role;
        QStringList disabled;
    };
    const std::vector<Row> rows = {
        {"two words", QStringLiteral("one two"), QStringLiteral("editor"), ElementRole::other, {}},
        {"white space", QStringLiteral("   \n  "), QStringLiteral("editor"), ElementRole::other, {}},
        {"password field", QStringLiteral("one two three"), QStringLiteral("editor"), ElementRole::password, {}},
        {"disabled application", QStringLiteral("one two three"), QStringLiteral("editor"), ElementRole::other,
         {QStringLiteral("editor")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        select(row.text, editorPid, row.appId, row.role);
        settings.setDisabledApps(row.disabled);
        signal(AccessibilityEvent::Kind::selectionChanged, editorPid);
        settle();
        EXPECT_FALSE(pill.visible);
    }
}

TEST_F(SelectionWatcherTest, SwitchingApplicationsHidesThePillAndWatchesTheOtherOne)
{
    signal(AccessibilityEvent::Kind::selectionChanged, editorPid);
    settle();
    ASSERT_TRUE(pill.visible);

    signal(AccessibilityEvent::Kind::focusGained, otherPid);
    EXPECT_FALSE(pill.visible);
    EXPECT_EQ(watcher.observedPid(), otherPid);

    const int pending = sleeper.pending();
    signal(AccessibilityEvent::Kind::selectionChanged, editorPid);
    EXPECT_EQ(sleeper.pending(), pending) << "the application left behind is no longer watched";
}

// A focus event that comes while a question of where the focus is is still out wins over its
// answer, which tells where the focus was when asked: the first question, and one asked again
// later (as when accessibility is granted) after other focus events. A later question with no
// focus event while it is out is answered as asked, however many came before it.
TEST_F(SelectionWatcherTest, AFocusEventBeforeTheAnswerIsKept)
{
    struct Row {
        const char* name;
        bool askedBefore;
        bool focusEventWhileAsked;
    };
    const Row rows[] = {
        {"the first question, a focus event while it is out", false, true},
        {"a later question, a focus event while it is out", true, true},
        {"a later question, no focus event while it is out", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        access.focused = FocusedApplication {editorPid, QStringLiteral("editor"), QStringLiteral("editor")};
        SelectionWatcher later {textIO, settings, pill, [] { return true; }, sleeper.function()};
        later.start();
        if (row.askedBefore) {
            QCoro::waitFor(textIO.focusedApplication());
            Q_EMIT textIO.accessibilityEvent(AccessibilityEvent {AccessibilityEvent::Kind::focusGained, editorPid});
            ASSERT_EQ(later.observedPid(), editorPid);
            if (!row.focusEventWhileAsked) // the focus moves where no event tells of it
                access.focused = FocusedApplication {otherPid, QStringLiteral("other"), QStringLiteral("other")};
            later.watchFocusedApplication();
        }
        if (row.focusEventWhileAsked) {
            // Asked on the accessibility thread while the editor still has the focus.
            Q_EMIT textIO.accessibilityEvent(AccessibilityEvent {AccessibilityEvent::Kind::focusGained, otherPid});
            ASSERT_EQ(later.observedPid(), otherPid);
        }
        // The accessibility thread answers in order: once a question asked now is answered, so is
        // the one before.
        QCoro::waitFor(textIO.focusedApplication());
        EXPECT_EQ(later.observedPid(), otherPid);
    }
}

TEST_F(SelectionWatcherTest, NoCheckWhileOffOrInactiveButThePillStillHides)
{
    signal(AccessibilityEvent::Kind::selectionChanged, editorPid);
    settle();
    ASSERT_TRUE(pill.visible);

    settings.setSelectionPillEnabled(false);
    signal(AccessibilityEvent::Kind::selectionChanged, editorPid);
    EXPECT_FALSE(pill.visible);
    EXPECT_EQ(sleeper.pending(), 0);

    settings.setSelectionPillEnabled(true);
    active = false;
    watcher.mouseReleased();
    EXPECT_EQ(sleeper.pending(), 0);
}

TEST_F(SelectionWatcherTest, TheProgramsOwnWindowNeverGetsThePill)
{
    watcher.observe(OwnTextField::ownPid());
    EXPECT_EQ(watcher.observedPid(), std::nullopt);

    select(QStringLiteral("one two three"), OwnTextField::ownPid(), QStringLiteral("ondrila"));
    watcher.mouseReleased();
    settle();
    EXPECT_FALSE(pill.visible);
}

} // namespace
} // namespace ondrila
