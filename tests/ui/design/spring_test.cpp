#include "ui/design/ondrila_hud_transition.h"
#include "ui/design/spring.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(SpringTest, StartsAtZeroOvershootsAndSettlesAtOne)
{
    EXPECT_EQ(standardSpring.position(0), 0);
    double peak = 0;
    for (double t = 0; t < 1; t += 0.001)
        peak = std::max(peak, standardSpring.position(t));
    EXPECT_GT(peak, 1.0); // a damping fraction below 1 overshoots
    EXPECT_LT(peak, 1.02);

    const double settle = standardSpring.settleDuration();
    EXPECT_GT(settle, 0.3);
    EXPECT_LT(settle, 0.7);
    EXPECT_NEAR(standardSpring.position(settle), 1, 0.001);
}

TEST(SpringTest, CriticalAndOverdampedSpringsNeverOvershoot)
{
    for (double damping : {1.0, 1.5}) {
        const Spring spring {0.3, damping};
        for (double t = 0; t < 2; t += 0.01)
            EXPECT_LE(spring.position(t), 1.0);
        EXPECT_NEAR(spring.position(2), 1, 0.001);
    }
}

TEST(SpringTest, TheCurveEndsExactlyAtOne)
{
    const Motion motion = standardSpringMotion();
    EXPECT_EQ(motion.curve.valueForProgress(0), 0);
    EXPECT_EQ(motion.curve.valueForProgress(1), 1);
    EXPECT_EQ(motion.duration.count(), qRound(standardSpring.settleDuration() * 1000));
}

TEST(SpringTest, ReduceMotionFadesInsteadOfSpringing)
{
    const Motion fade = standardMotion(true);
    EXPECT_EQ(fade.duration, std::chrono::milliseconds(180));
    EXPECT_NEAR(fade.curve.valueForProgress(0.5), 0.5, 1e-3); // ease-in-out is symmetric
    EXPECT_LT(fade.curve.valueForProgress(0.2), 0.2);

    EXPECT_EQ(standardMotion(false).duration, standardSpringMotion().duration);
}

TEST(OndrilaHUDTransitionTest, ValuesByPhase)
{
    struct Row {
        const char* name;
        TransitionPhase phase;
        bool reduceMotion;
        TransitionValues values;
    };
    const std::vector<Row> rows {
        {"shown", TransitionPhase::identity, false, {1, 1, 0, 0}},
        {"appearing", TransitionPhase::willAppear, false, {0, 0.9, 6, 10}},
        {"disappeared", TransitionPhase::didDisappear, false, {0, 0.82, 6, 8}},
        {"appearing, reduced", TransitionPhase::willAppear, true, {0, 1, 0, 0}},
        {"disappeared, reduced", TransitionPhase::didDisappear, true, {0, 1, 0, 0}},
        {"shown, reduced", TransitionPhase::identity, true, {1, 1, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OndrilaHUDTransition {row.reduceMotion}.values(row.phase), row.values);
    }
    EXPECT_EQ(hudScale(TransitionPhase::didDisappear, false), (TransitionValues {0, 0.94, 0, 0}));
    EXPECT_EQ(hudScale(TransitionPhase::willAppear, true), (TransitionValues {0, 1, 0, 0}));
}

} // namespace
} // namespace ondrila
