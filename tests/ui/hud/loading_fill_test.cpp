#include "ui/hud/loading_fill.h"

#include "ui/hud/loading_backdrop.h"

#include "tests/ui/support/render.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;

const TimePoint start = TimePoint(1h);

void tick(LoadingFill& fill)
{
    QMetaObject::invokeMethod(&fill.frameTimer(), "timeout");
}

class LoadingFillTest : public testing::Test {
protected:
    LoadingFill& makeFill(LoadingFill::Data data, bool reduceMotion = false)
    {
        fill = std::make_unique<LoadingFill>(std::move(data), clock);
        ViewEnvironment environment;
        environment.reduceMotion = reduceMotion;
        setViewEnvironment(*fill, environment);
        fill->resize(130, 32);
        fill->show();
        return *fill;
    }

    ManualClock clock {start};
    std::unique_ptr<LoadingFill> fill;
};

TEST_F(LoadingFillTest, BandIsTheWidthTimesTheProgress)
{
    const LoadingProgress running {start, std::nullopt};
    const LoadingProgress completed {start, start + 1s};
    struct Row {
        const char* name;
        LoadingProgress progress;
        std::chrono::milliseconds at;
    };
    const std::vector<Row> rows {
        {"at the start", running, 0ms},
        {"running", running, 1200ms},
        {"long running", running, 60s},
        {"easing to full after completion", completed, 1100ms},
        {"full once complete", completed, 2s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clock.setNow(start + row.at);
        LoadingFill& fill = makeFill({row.progress, ActionTheme::edit, {}});
        EXPECT_DOUBLE_EQ(fill.bandWidth(), 130 * row.progress.fraction(clock.now()));
    }
    clock.setNow(start + 6s);
    EXPECT_LT(makeFill({running, ActionTheme::edit, {}}).bandWidth(), 130 * 0.9);
}

TEST_F(LoadingFillTest, IdleProgressIsAFullBandWithTheFramesStopped)
{
    LoadingFill& fill = makeFill({LoadingProgress::idle(), ActionTheme::dictate, QStringLiteral("checkmark")});
    EXPECT_DOUBLE_EQ(fill.bandWidth(), 130);
    EXPECT_FALSE(fill.frameTimer().isActive());
    EXPECT_FALSE(fill.symbolPulses());
}

TEST_F(LoadingFillTest, FramesRunWhileShownAndUntilTheFinishEaseEnds)
{
    LoadingFill& fill = makeFill({{start, std::nullopt}, ActionTheme::dictate, {}});
    EXPECT_TRUE(fill.frameTimer().isActive());
    EXPECT_EQ(fill.frameTimer().intervalAsDuration(), LoadingFill::frameInterval);
    EXPECT_TRUE(fill.symbolPulses());

    fill.hide();
    EXPECT_FALSE(fill.frameTimer().isActive());
    fill.show();
    EXPECT_TRUE(fill.frameTimer().isActive());

    fill.setData({{start, start + 2s}, ActionTheme::dictate, {}});
    clock.setNow(start + 2200ms);
    tick(fill);
    EXPECT_TRUE(fill.frameTimer().isActive());
    clock.setNow(start + 2250ms);
    tick(fill);
    EXPECT_FALSE(fill.frameTimer().isActive());
    EXPECT_DOUBLE_EQ(fill.bandWidth(), 130);
}

TEST_F(LoadingFillTest, ReduceMotionStepsTheBandTwiceASecondAndStillsTheSymbol)
{
    LoadingFill& fill = makeFill({{start, std::nullopt}, ActionTheme::dictate, {}}, true);
    EXPECT_EQ(fill.frameTimer().intervalAsDuration(), LoadingFill::reducedMotionInterval);
    EXPECT_FALSE(fill.symbolPulses());

    // However often it is asked, the band moves at most twice in each second.
    std::vector<qreal> widths;
    for (auto at = 0ms; at <= 3s; at += 10ms) {
        clock.setNow(start + at);
        tick(fill);
        if (widths.empty() || widths.back() != fill.bandWidth())
            widths.push_back(fill.bandWidth());
    }
    EXPECT_EQ(widths.size(), 7u); // the start and one step every half second

    // Within one step nothing drawn changes: the band holds and the symbol does not pulse.
    clock.setNow(start + 10s);
    const QImage before = fill.grab().toImage();
    clock.setNow(start + 10300ms);
    tick(fill);
    EXPECT_EQ(fill.grab().toImage(), before);
}

TEST_F(LoadingFillTest, TheWorkingSymbolStopsOnAnotherSymbol)
{
    LoadingFill& fill = makeFill({{start, std::nullopt}, ActionTheme::ask, {}});
    EXPECT_EQ(fill.symbol(), QStringLiteral("sparkles"));
    EXPECT_TRUE(fill.symbolPulses());
    fill.setData({{start, std::nullopt}, ActionTheme::ask, QStringLiteral("checkmark")});
    EXPECT_EQ(fill.symbol(), QStringLiteral("checkmark"));
    EXPECT_FALSE(fill.symbolPulses());
}

// The band is white from the leading edge; past it the fill is clear.
TEST_F(LoadingFillTest, DrawsTheBandFromTheLeadingEdge)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        clock.setNow(start + 1s);
        LoadingFill fill({{start, std::nullopt}, ActionTheme::dictate, {}}, clock);
        test::RenderOptions options;
        options.appearance = appearance;
        options.size = QSize(130, 32);
        const QImage image = test::render(fill, options);
        const int band = int(fill.bandWidth());
        ASSERT_GT(band, 30);
        EXPECT_EQ(test::pixelAt(image, QPoint(band - 4, 6)), QColor(Qt::white));
        EXPECT_EQ(test::pixelAt(image, QPoint(band + 4, 4)).alpha(), 0);
        EXPECT_EQ(test::pixelAt(image, QPoint(0, 0)).alpha(), 0); // outside the capsule
    }
}

TEST(LoadingBackdropTest, DarkensOnlyTheLightAppearance)
{
    for (GlassLook look : {GlassLook::material, GlassLook::opaque}) {
        EXPECT_EQ(LoadingBackdrop::forLook(look, Appearance::light).overlay, QColor::fromRgbF(0, 0, 0, 0.1));
        EXPECT_EQ(LoadingBackdrop::forLook(look, Appearance::dark).overlay.alpha(), 0);
    }
    EXPECT_LT(LoadingBackdrop::forLook(GlassLook::material, Appearance::dark).material.alpha(), 255);
    EXPECT_EQ(LoadingBackdrop::forLook(GlassLook::opaque, Appearance::dark).material.alpha(), 255);
}

} // namespace
} // namespace ondrila
