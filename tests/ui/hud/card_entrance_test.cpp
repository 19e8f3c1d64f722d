#include "ui/hud/card_entrance.h"

#include "tests/ui/support/pictures.h"
#include "ui/design/view_environment.h"
#include "ui/hud/result_card.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Values = TransformEffect::Values;

TEST(CardEntranceTest, AClosedCardIsAFlatNarrowBlurredSliverOrUnderReduceMotionOnlyTransparent)
{
    EXPECT_EQ(CardEntrance::look(false, false), (Values {0, 0.55, 0.2, 0, 6}));
    EXPECT_EQ(CardEntrance::look(false, true), (Values {0, 1, 1, 0, 0}));
    EXPECT_EQ(CardEntrance::look(true, false), Values {});
    EXPECT_EQ(CardEntrance::look(true, true), Values {});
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
            EXPECT_EQ(early.blurRadius, 0);
        } else {
            EXPECT_LT(early.scaleY, 1);
            EXPECT_GT(early.blurRadius, 0);
            EXPECT_LT(early.blurRadius, 6);
        }
        animation.setCurrentTime(animation.duration());
        EXPECT_EQ(entrance.drawnValues(), Values {});

        entrance.hide();
        entrance.show();
        EXPECT_NE(animation.state(), QAbstractAnimation::Running);
        EXPECT_EQ(entrance.drawnValues(), Values {});
    }
}

TEST(TransformEffectTest, InterpolatesPastTheEndsButKeepsOpacityAndBlurInRange)
{
    const Values from {0, 0.5, 0.2, 10, 6};
    const Values to {};
    EXPECT_EQ(TransformEffect::interpolated(from, to, 0), from);
    EXPECT_EQ(TransformEffect::interpolated(from, to, 1), to);
    const Values overshoot = TransformEffect::interpolated(from, to, 1.1);
    EXPECT_EQ(overshoot.opacity, 1);
    EXPECT_NEAR(overshoot.scaleX, 1.05, 1e-9);
    EXPECT_NEAR(overshoot.verticalOffset, -1, 1e-9);
    EXPECT_EQ(overshoot.blurRadius, 0);
}

// A red square in the middle of a white window, drawn through the effect.
QImage drawnThrough(const Values& values)
{
    QWidget window;
    window.setFixedSize(100, 100);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    auto* square = new QWidget(&window);
    square->setGeometry(30, 30, 40, 40);
    square->setAutoFillBackground(true);
    QPalette red;
    red.setColor(QPalette::Window, Qt::red);
    square->setPalette(red);
    auto* effect = new TransformEffect(square);
    effect->setValues(values);
    square->setGraphicsEffect(effect);
    return window.grab().toImage();
}

TEST(TransformEffectTest, ABlurSpreadsTheDrawingPastItsEdgesAndSoftensThem)
{
    const QPoint outside(26, 50); // 4 points left of the square
    const QPoint inside(50, 50);
    const QImage sharp = drawnThrough({0.99, 1, 1, 0, 0});
    EXPECT_EQ(sharp.pixelColor(outside), QColor(Qt::white));
    const QImage blurred = drawnThrough({1, 1, 1, 0, 6});
    EXPECT_LT(blurred.pixelColor(outside).green(), 250) << "nothing spreads past the edge";
    EXPECT_GT(blurred.pixelColor(outside).red(), 250);
    EXPECT_LT(blurred.pixelColor(inside).green(), 10) << "the middle does not keep its colour";
    // Moved down by 10 and blurred: the top edge's spread starts lower.
    const QImage moved = drawnThrough({1, 1, 1, 10, 6});
    EXPECT_EQ(moved.pixelColor(50, 26), QColor(Qt::white));
    EXPECT_LT(moved.pixelColor(50, 36).green(), 250);
}

// A result card a fifth of the way into its entrance: narrow, flat and blurred at the bottom of
// its place. Light, dark and with reduced transparency, in build/pictures/.
TEST(CardEntrancePicturesTest, AResultCardGrowingIn)
{
    using namespace Qt::StringLiterals;
    const test::Picture picture {
        u"card-entrance-early"_s,
        [] {
            auto* card = new ResultCard({u"Rewritten"_s, u"wand.and.sparkles"_s, ActionTheme::edit,
                                         u"The launch moves to Friday; the notes follow tonight."_s, {}, u"Fn"_s},
                                        {[](ResultCard::Action) {}, [] {}});
            return new CardEntrance(card);
        },
        [](QWidget& shown) {
            QVariantAnimation& animation = static_cast<CardEntrance&>(shown).animation();
            animation.pause();
            animation.setCurrentTime(animation.duration() / 5);
        },
    };
    EXPECT_EQ(test::writePictures(picture).size(), 3u);
}

} // namespace
} // namespace ondrila
