#include "app/onboarding/practice_card.h"

#include "app/onboarding/practice_line.h"
#include "app/onboarding/success_note.h"
#include "tests/ui/support/render.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_label.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(PracticeLineTest, ADoneLineShowsACheckOnInkAndReadsDone)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        PracticeLine open({.number = 2, .done = false, .text = u"Say a sentence."_s});
        PracticeLine done({.number = 2, .done = true, .text = u"Say a sentence."_s});
        EXPECT_EQ(open.accessibleName(), u"Say a sentence."_s);
        EXPECT_EQ(open.accessibleDescription(), QString());
        EXPECT_EQ(done.accessibleDescription(), u"Done"_s);

        // Just inside the badge's left edge, clear of the glyph.
        const auto badgeEdge = [](PracticeLine& line, Appearance appearance) {
            const QImage image = test::render(line, {.appearance = appearance, .size = QSize(300, 60)});
            const QPoint edge = line.badge()->mapTo(&line, QPoint(3, PracticeLine::badgeSize / 2));
            return test::pixelAt(image, edge);
        };
        EXPECT_EQ(badgeEdge(done, appearance).rgba(), OndrilaColor::ink.resolved(appearance).rgba());
        EXPECT_NE(badgeEdge(open, appearance).rgba(), OndrilaColor::ink.resolved(appearance).rgba());
    }
}

TEST(PracticeLineTest, TheBadgeSitsLevelWithTheFirstLine)
{
    PracticeLine line({.number = 1, .text = u"A long line that wraps onto a second line at this width."_s});
    test::render(line, {.size = QSize(200, 80)});
    const int baseline = line.label()->y() + line.label()->contentsMargins().top() + line.label()->fontMetrics().ascent();
    EXPECT_NEAR(line.badge()->geometry().center().y() + PracticeLine::badgeBaselineOffset, baseline, 1);
}

TEST(PracticeCardTest, TheAccentBarRunsAlongTheLeadingEdge)
{
    PracticeCard card(OndrilaColor::teal, {new PracticeLine({.number = 1, .text = u"One"_s}),
                                           new PracticeLine({.number = 2, .text = u"Two"_s})});
    const QImage image = test::render(card, {.size = QSize(320, 120)});
    EXPECT_EQ(test::pixelAt(image, QPoint(1, 60)).rgb(), OndrilaColor::teal.resolved(Appearance::light).rgb());
    EXPECT_NE(test::pixelAt(image, QPoint(1, 8)).rgb(), OndrilaColor::teal.resolved(Appearance::light).rgb());
}

TEST(SuccessNoteTest, ComesInUnderReduceMotionAtOnceAndLeavesHidden)
{
    SuccessNote note(u"Nice, that worked."_s);
    test::render(note, {.reduceMotion = true, .size = std::nullopt});
    note.show();
    EXPECT_EQ(note.presence(), 1);
    EXPECT_EQ(note.accessibleName(), u"Nice, that worked."_s);
    note.dismiss();
    EXPECT_TRUE(note.isHidden());
}

} // namespace
} // namespace ondrila
