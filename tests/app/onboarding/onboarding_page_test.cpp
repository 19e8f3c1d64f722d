#include "app/onboarding/onboarding_page.h"

#include "app/onboarding/mock_app_card.h"
#include "app/onboarding/stage_canvas.h"
#include "ui/design/action_theme.h"
#include "ui/design/ondrila_color.h"

#include "tests/ui/support/render.h"

#include <QAbstractButton>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(OnboardingPageTest, TheColumnTakesFortyFourPercentWithinItsBounds)
{
    for (const auto& [width, column] :
         {std::pair {700, 400}, std::pair {800, 400}, std::pair {1000, 440}, std::pair {1100, 484},
          std::pair {1400, 560}, std::pair {1600, 560}})
        EXPECT_EQ(OnboardingPage::columnWidth(width), column) << width;
    EXPECT_EQ(OnboardingPage::contentMinimumHeight(760), 552);
}

QWidget* sized(int height)
{
    auto* widget = new QWidget;
    widget->setFixedSize(300, height);
    return widget;
}

TEST(OnboardingPageTest, LaysOutColumnAndStageAndCentresShortContent)
{
    QWidget* content = sized(100);
    OnboardingPage page({.stageTint = OndrilaColor::ink, .content = content, .stage = new QWidget});
    page.resize(1100, 760);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.column()->width(), 484);
    EXPECT_EQ(page.stage()->geometry(), QRect(484 + 12, 12, 1100 - 484 - 24, 760 - 24));
    // The scroll area reaches 24 beyond the column's 48-point padding on both sides.
    EXPECT_EQ(page.scrollArea()->geometry().left(), 24);
    EXPECT_EQ(page.scrollArea()->width(), 484 - 48);
    const int contentTop = content->mapTo(page.scrollArea()->viewport(), QPoint()).y();
    EXPECT_NEAR(contentTop + 50, page.scrollArea()->viewport()->height() / 2, 1);
    EXPECT_EQ(page.scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(OnboardingPageTest, TallContentScrollsWithoutIndicators)
{
    OnboardingPage page({.stageTint = OndrilaColor::ink, .content = sized(1200), .stage = new QWidget});
    page.resize(900, 620);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_GT(page.scrollArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(page.scrollArea()->verticalScrollBar()->isVisible());
}

TEST(OnboardingPageTest, BackShowsOnlyWithItsActionAndAltLeftRunsIt)
{
    {
        OnboardingPage page({.stageTint = OndrilaColor::ink, .content = sized(10), .stage = new QWidget,
                             .footer = new QWidget});
        EXPECT_EQ(page.backButton(), nullptr);
    }
    int backs = 0;
    OnboardingPage page({.stageTint = OndrilaColor::ink, .onBack = [&] { ++backs; }, .content = sized(10),
                         .stage = new QWidget});
    page.resize(1000, 700);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    ASSERT_NE(page.backButton(), nullptr);
    EXPECT_EQ(page.backButton()->accessibleName(), u"Back"_s);
    page.backButton()->click();
    QTest::keyClick(&page, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(backs, 2);
}

TEST(StageCanvasTest, TheGradientWashesStrongerInDark)
{
    const QColor tint = Qt::red;
    const StageCanvas::Mesh light = StageCanvas::mesh(tint, Appearance::light);
    const StageCanvas::Mesh dark = StageCanvas::mesh(tint, Appearance::dark);
    EXPECT_NEAR(light[2].alphaF(), 0.26, 0.005);
    EXPECT_NEAR(dark[2].alphaF(), 0.32, 0.005);
    EXPECT_NEAR(light[8].alphaF(), 0.8 * 0.26, 0.005);
    EXPECT_NEAR(light[1].alphaF(), 0.7 * 0.26, 0.005);
    EXPECT_EQ(QColor(light[1].rgb()), QColor(ActionTheme::edit.tint.resolved(Appearance::light).rgb()));
    EXPECT_NEAR(light[6].alphaF(), 0.6 * 0.26, 0.005);
    for (const int clear : {0, 4, 5, 7})
        EXPECT_EQ(light[std::size_t(clear)].alpha(), 0) << clear;

    const QImage image = StageCanvas::meshImage(light, QSize(3, 3));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_NEAR(qAlpha(image.pixel(2, 0)), 0.26 * 255, 1);
    EXPECT_NEAR(qRed(image.pixel(2, 0)), 0.26 * 255, 1); // premultiplied: clear never greys it
}

TEST(StageCanvasTest, ReducedTransparencyLeavesOnlyTheCanvas)
{
    for (const bool reduced : {false, true}) {
        StageCanvas stage(OndrilaColor::ink, nullptr);
        const QImage image = test::render(stage, {.reduceTransparency = reduced, .size = QSize(300, 200)});
        EXPECT_EQ(stage.drawsGradient(), !reduced);
        // The top right corner area carries the tint's wash only with the gradient.
        const QColor corner = test::pixelAt(image, QPoint(280, 30));
        EXPECT_EQ(corner.rgb() == OndrilaColor::canvas.resolved(Appearance::light).rgb(), reduced) << reduced;
    }
}

TEST(MockAppCardTest, KeepsItsWidthAndRoomForItsShadow)
{
    MockAppCard card({u"Mail"_s, u"envelope.fill"_s, OndrilaColor::blue, 420}, sized(40));
    card.adjustSize();
    EXPECT_EQ(card.cardRect().width(), 420);
    EXPECT_EQ(card.cardRect().top(), MockAppCard::shadowMargins.top());
}

} // namespace
} // namespace ondrila
