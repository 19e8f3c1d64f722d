#include "ui/hud/waveform_view.h"

#include "tests/ui/support/render.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

WaveformView::Data hudWaveform(std::vector<float> levels, bool active = true)
{
    WaveformView::Data data;
    data.levels.levels = std::move(levels);
    data.isActive = active;
    return data; // height 14, bar width 2.5, spacing 1.75
}

TEST(WaveformViewTest, BarHeightFollowsTheLevelDownToADot)
{
    struct Row {
        const char* name;
        float level;
        bool active;
        qreal height;
    };
    const std::vector<Row> rows {
        {"full level", 1.0f, true, 14},
        {"half level", 0.5f, true, 7},
        {"silence is a dot", 0.0f, true, 2.5},
        {"below the bar width", 0.1f, true, 2.5},
        {"inactive at full level", 1.0f, false, 2.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(WaveformView::barHeight(hudWaveform({}, row.active), row.level), row.height);
    }
}

TEST(WaveformViewTest, ElevenBarsAreCentredInTheirNaturalWidth)
{
    std::vector<float> levels(11, 0.0f);
    levels[0] = 1.0f;
    WaveformView view(hudWaveform(levels));
    EXPECT_DOUBLE_EQ(WaveformView::naturalWidth(view.data()), 45);
    EXPECT_EQ(view.sizeHint(), QSize(45, 14));
    view.resize(45, 14);

    const std::vector<QRectF> bars = view.barRects();
    ASSERT_EQ(bars.size(), 11u);
    EXPECT_EQ(bars[0], QRectF(0, 0, 2.5, 14));
    EXPECT_EQ(bars[1], QRectF(4.25, 5.75, 2.5, 2.5)); // a round dot on the centre line
    EXPECT_DOUBLE_EQ(bars[10].right(), 45);
}

TEST(WaveformViewTest, DrawsAFullBarAndDotsInTheTint)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        std::vector<float> levels(11, 0.0f);
        levels[0] = 1.0f;
        WaveformView view(hudWaveform(levels));
        test::RenderOptions options;
        options.appearance = appearance;
        options.size = QSize(45, 14);
        const QImage image = test::render(view, options);

        const QColor tint = OndrilaColor::ink.resolved(appearance);
        EXPECT_EQ(test::pixelAt(image, QPoint(1, 2)).rgb(), tint.rgb()); // near the top of the full bar
        EXPECT_EQ(test::pixelAt(image, QPoint(5, 7)).alpha(), 255); // the middle of a dot
        EXPECT_EQ(test::pixelAt(image, QPoint(5, 2)).alpha(), 0); // above the dot
    }
}

TEST(WaveformViewTest, EmptyHistoryDrawsNothingAtItsHeight)
{
    WaveformView view(hudWaveform({}));
    EXPECT_EQ(view.sizeHint(), QSize(0, 14));
    EXPECT_TRUE(view.barRects().empty());
}

TEST(WaveformViewTest, IsHiddenFromAccessibilityAndTakesNoInput)
{
    WaveformView view(hudWaveform({0.5f}));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::NoRole);
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_FALSE(accessible->state().focusable);
    EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(view.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Shown on screen, a level change glides; under Reduce Motion it lands at once.
TEST(WaveformViewTest, LevelChangesAnimateUnlessMotionIsReduced)
{
    for (bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        WaveformView view(hudWaveform({0.0f}));
        ViewEnvironment environment;
        environment.reduceMotion = reduceMotion;
        setViewEnvironment(view, environment);
        view.resize(45, 14);
        view.show();

        view.setData(hudWaveform({1.0f}));
        const qreal shown = view.barRects().front().height();
        if (reduceMotion)
            EXPECT_DOUBLE_EQ(shown, 14);
        else
            EXPECT_LT(shown, 14);
    }
}

} // namespace
} // namespace ondrila
