#include "ui/hud/card_entrance.h"

#include "ui/design/view_environment.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Values = TransformEffect::Values;

TEST(CardEntranceTest, AClosedCardIsAFlatNarrowSliverOrUnderReduceMotionOnlyTransparent)
{
    EXPECT_EQ(CardEntrance::look(false, false), (CardEntrance::Look {{0, 0.55, 0.2, 0}, 6}));
    EXPECT_EQ(CardEntrance::look(false, true), (CardEntrance::Look {{0, 1, 1, 0}, 0}));
    EXPECT_EQ(CardEntrance::look(true, false), CardEntrance::Look {});
    EXPECT_EQ(CardEntrance::look(true, true), CardEntrance::Look {});
}

TEST(CardEntranceTest, OpensOnceWhenFirstShown)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        auto* content = new QWidget;
        content->setFixedSize(200, 100);
        CardEntrance entrance(content);
        setViewEnvironment(entrance, {reduceMotion});
        EXPECT_FALSE(entrance.isOpen());
        EXPECT_EQ(entrance.drawnValues().opacity, 0);

        entrance.show();
        EXPECT_TRUE(entrance.isOpen());
        QVariantAnimation& animation = entrance.animation();
        EXPECT_EQ(animation.state(), QAbstractAnimation::Running);
        animation.setCurrentTime(animation.duration() / 4);
        const Values early = entrance.drawnValues();
        EXPECT_GT(early.opacity, 0);
        if (reduceMotion) {
            EXPECT_EQ(early.scaleX, 1);
            EXPECT_EQ(early.scaleY, 1);
        } else {
            EXPECT_LT(early.scaleY, 1);
        }
        animation.setCurrentTime(animation.duration());
        EXPECT_EQ(entrance.drawnValues(), Values {});

        entrance.hide();
        entrance.show();
        EXPECT_NE(animation.state(), QAbstractAnimation::Running);
        EXPECT_EQ(entrance.drawnValues(), Values {});
    }
}

TEST(TransformEffectTest, InterpolatesPastTheEndsButKeepsOpacityInRange)
{
    const Values from {0, 0.5, 0.2, 10};
    const Values to {};
    EXPECT_EQ(TransformEffect::interpolated(from, to, 0), from);
    EXPECT_EQ(TransformEffect::interpolated(from, to, 1), to);
    const Values overshoot = TransformEffect::interpolated(from, to, 1.1);
    EXPECT_EQ(overshoot.opacity, 1);
    EXPECT_NEAR(overshoot.scaleX, 1.05, 1e-9);
    EXPECT_NEAR(overshoot.verticalOffset, -1, 1e-9);
}

} // namespace
} // namespace ondrila
