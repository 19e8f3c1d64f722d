#include "app/account/insert_demo.h"

#include "app/account/insert_demo_texts.h"
#include "ui/design/view_environment.h"
#include "ui/hud/recording_hud.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Frame = InsertDemo::Frame;
using HUD = Frame::HUD;

const Frame::TimePoint start = Frame::TimePoint(100s);

Frame::TimePoint at(double seconds)
{
    return start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

TEST(InsertDemoFrameTest, OneCycleAtAGlance)
{
    const QString firstNine = u"um so the launch is uh moving to Friday,"_s;
    const QString allWords = InsertDemoTexts::spokenSentence();
    struct Row {
        double t;
        HUD hud;
        QString heard;
        bool inserted;
        bool completed;
        double cycleStart;
    };
    const Row rows[] = {
        {0, HUD::hidden, {}, false, false, 0},
        {0.59, HUD::hidden, {}, false, false, 0},
        {0.6, HUD::listening, {}, false, false, 0},
        {2.2, HUD::listening, firstNine, false, false, 0},
        {3.5, HUD::listening, allWords, false, false, 0},
        {3.79, HUD::listening, allWords, false, false, 0},
        {3.8, HUD::loading, allWords, false, false, 0},
        {4.6, HUD::loading, allWords, false, false, 0},
        {4.7, HUD::loading, allWords, false, true, 0},
        {4.9, HUD::finished, allWords, true, true, 0},
        {5.45, HUD::hidden, allWords, true, true, 0},
        {7.99, HUD::hidden, allWords, true, true, 0},
        {8.0, HUD::hidden, {}, false, false, 8},
        {18.2, HUD::listening, firstNine, false, false, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        const Frame frame = InsertDemo::frame(row.t, start);
        EXPECT_EQ(frame.hud, row.hud);
        EXPECT_EQ(frame.heard, row.heard);
        EXPECT_EQ(frame.inserted, row.inserted);
        EXPECT_EQ(frame.cycleStart, at(row.cycleStart));
        EXPECT_EQ(frame.progress.startedAt, at(row.cycleStart + 3.8));
        EXPECT_EQ(frame.progress.completedAt,
                  row.completed ? std::optional(at(row.cycleStart + 4.65)) : std::nullopt);
    }
    EXPECT_EQ(allWords.split(u' ').size(), 18);
}

TEST(InsertDemoFrameTest, TheCaretBlinksEachHalfSecond)
{
    for (const auto& [t, visible] : {std::pair {0.25, true}, std::pair {0.75, false}, std::pair {1.0, true}, std::pair {5.49, true},
                                   std::pair {8.75, false}})
        EXPECT_EQ(InsertDemo::frame(t, start).caretVisible, visible) << t;
}

TEST(InsertDemoFrameTest, TheWaveformMovesOnlyWhileListening)
{
    const LevelHistory flat(11);
    for (const double t : {0.0, 0.59, 3.8, 4.2, 6.0, 8.3})
        EXPECT_EQ(InsertDemo::frame(t, start).levels, flat) << t;
    for (const double t : {0.6, 1.0, 3.79}) {
        const LevelHistory levels = InsertDemo::frame(t, start).levels;
        ASSERT_EQ(levels.levels.size(), 11u);
        for (const float level : levels.levels) {
            EXPECT_GE(level, 0.25f) << t;
            EXPECT_LE(level, 0.8f) << t;
        }
    }
    EXPECT_NE(InsertDemo::frame(1.0, start).levels, InsertDemo::frame(1.05, start).levels);
}

TEST(InsertDemoFrameTest, TheStillFrameIsTheFinishedMail)
{
    const Frame still = Frame::still(at(3));
    EXPECT_EQ(still.hud, HUD::hidden);
    EXPECT_EQ(still.heard, QString());
    EXPECT_TRUE(still.inserted);
    EXPECT_TRUE(still.caretVisible);
    EXPECT_EQ(still.levels, LevelHistory(11));
    EXPECT_EQ(still.progress.startedAt, at(3));
    EXPECT_EQ(still.progress.completedAt, std::nullopt);
    EXPECT_EQ(still.cycleStart, at(3));
}

TEST(InsertDemoTest, PlaysFromTheClockWhileShownAndStopsWhenHidden)
{
    ManualClock clock(start);
    InsertDemo demo(clock);
    EXPECT_FALSE(demo.isRunning());
    demo.resize(560, 600);
    demo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&demo));
    EXPECT_TRUE(demo.isRunning());
    EXPECT_EQ(demo.bodyText(), u"\u258F"_s);
    EXPECT_FALSE(demo.showsHeard());
    const auto* hudEffect = static_cast<const TransformEffect*>(demo.hud()->graphicsEffect());
    EXPECT_EQ(hudEffect->values().blurRadius, InsertDemo::hiddenHUDBlur) << "the hidden HUD is not blurred";

    clock.setNow(at(2.2));
    demo.refresh();
    EXPECT_EQ(demo.heardText(), u"\u201Cum so the launch is uh moving to Friday,\u201D"_s);
    EXPECT_TRUE(demo.showsHeard());
    EXPECT_EQ(demo.hud()->data().state, HUDState::listening(HUDMode::dictate(), at(0.6)));

    clock.setNow(at(4.7));
    demo.refresh();
    EXPECT_EQ(demo.hud()->data().state, HUDState::transcribing(HUDMode::dictate()));
    EXPECT_FALSE(demo.showsHeard());

    clock.setNow(at(6.2));
    demo.refresh();
    EXPECT_EQ(demo.bodyText(), InsertDemoTexts::insertedSentence() + u"\u258F"_s);
    EXPECT_TRUE(demo.insertedChange().isRunning()) << "the sentence does not fade in";

    demo.hide();
    EXPECT_FALSE(demo.isRunning());
}

TEST(InsertDemoTest, ReduceMotionHoldsTheStillFrameWithTheTimerStopped)
{
    ManualClock clock(start);
    InsertDemo demo(clock);
    demo.resize(560, 600);
    demo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&demo));
    clock.setNow(at(2.2));
    setViewEnvironment(demo, {.reduceMotion = true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !demo.isRunning(); }));
    EXPECT_EQ(demo.shownFrame(), Frame::still(at(2.2)));
    EXPECT_EQ(demo.bodyText(), InsertDemoTexts::insertedSentence() + u"\u258F"_s);
    EXPECT_FALSE(demo.showsHeard());

    setViewEnvironment(demo, {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return demo.isRunning(); }));
}

TEST(InsertDemoTest, ScreenReadersHearOneDescription)
{
    InsertDemo demo;
    EXPECT_EQ(demo.accessibleName(), InsertDemoTexts::accessibleLabel());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&demo);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_EQ(accessible->text(QAccessible::Name), InsertDemoTexts::accessibleLabel());
}

} // namespace
} // namespace ondrila
