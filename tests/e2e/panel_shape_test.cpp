#include "tests/e2e/desktop_scale.h"
#include "tests/e2e/e2e_test.h"
#include "tests/e2e/screen_pixels.h"
#include "tests/e2e/window_shape.h"

namespace ondrila::e2e {
namespace {

using namespace Qt::StringLiterals;

// After the onboarding and with the window closed, so that selections get the pill.
class PanelShapeTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        desktop.programArguments = {u"--login-item"_s};
        EndToEndTest::SetUp();
    }
};

// Whether the window is cut to a rounded shape inside it: nothing of its transparent margin is
// drawn, and the corners of what is drawn are cut off.
bool cutToRoundedShape(const WindowShape& shapes, unsigned long window)
{
    const QRegion drawn = shapes.drawn(window);
    const QRect whole(QPoint(), shapes.size(window));
    const QRect bounds = drawn.boundingRect();
    return !drawn.isEmpty() && whole.contains(bounds)
        && !drawn.intersects(QRegion(whole).subtracted(whole.adjusted(1, 1, -1, -1)))
        && !drawn.contains(bounds.topLeft()) && !drawn.contains(bounds.bottomRight());
}

// The pixels along the edge of what the window keeps that show black, where the window is cut
// wider than it draws: a transparent pixel shows black without a compositor.
QRegion blackAlongTheCut(const WindowShape& shapes, const ScreenPixels& pixels, unsigned long window)
{
    const QRegion drawn = shapes.drawn(window);
    const QRegion inner = drawn & drawn.translated(1, 0) & drawn.translated(-1, 0) & drawn.translated(0, 1)
        & drawn.translated(0, -1);
    const QImage image = pixels.grab(QRect(shapes.origin(window), shapes.size(window)));
    QRegion black;
    for (const QRect& rect : drawn.subtracted(inner))
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.valid(x, y) && (image.pixel(x, y) & 0xffffff) == 0)
                    black += QRect(x, y, 1, 1);
    return black;
}

// Fault mended: without a compositor the result card, the popover and the pill showed black
// outside their rounded shapes, where their windows are transparent.
TEST_F(PanelShapeTest, EveryPanelIsCutToWhatItDrawsWithoutACompositor)
{
    const WindowShape shapes;
    const ScreenPixels pixels;
    ASSERT_FALSE(shapes.compositorRuns());
    ASSERT_TRUE(pixels.isOpen());
    // Fault mended: at 150% and 200% the cut followed the logical pixels' staircase scaled up, and
    // kept device pixels at the rounded edges that the panel leaves transparent.
    const auto expectCut = [&](unsigned long window, const char* panel) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return cutToRoundedShape(shapes, window); }, 5000))
            << "the " << panel << " is drawn beyond its shape: " << describe(shapes.drawn(window), shapes.size(window));
        EXPECT_TRUE(QTest::qWaitFor([&] { return blackAlongTheCut(shapes, pixels, window).isEmpty(); }, 5000))
            << "the " << panel << " shows black inside its cut at "
            << describe(blackAlongTheCut(shapes, pixels, window), shapes.size(window));
    };

    auto since = std::chrono::steady_clock::now();
    desktop.prepareEditor(u"this are wrong"_s, 0);
    const auto pill = desktop.waitForPanel(since);
    ASSERT_TRUE(pill) << "no pill came up";
    expectCut(pill->window, "selection pill");

    since = desktop.pressEdit();
    const auto popover = desktop.waitForPanel(since);
    ASSERT_TRUE(popover) << "no popover came up";
    expectCut(popover->window, "Quick Actions popover");
    desktop.screenshot(u"popover-without-compositor"_s);

    since = std::chrono::steady_clock::now();
    ASSERT_TRUE(desktop.click(u"Fix grammar"_s));
    ASSERT_TRUE(desktop.waitForShowing(u"Insert"_s, 10000)) << "no result card came up";
    // The HUD shows the work first; the card is the last panel to come up.
    std::optional<PanelWatch::Change> card;
    for (auto next = desktop.panels.waitForMap(since, std::chrono::milliseconds(0)); next;
         next = desktop.panels.waitForMap(next->at + std::chrono::nanoseconds(1), std::chrono::milliseconds(0)))
        card = next;
    ASSERT_TRUE(card) << "no result card came up";
    expectCut(card->window, "result card");
    // Once its entrance has ended the card fills its window but for the 28-point margin.
    const int margin = qRound(28 * desktopScale());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return shapes.drawn(card->window).boundingRect().width() >= shapes.size(card->window).width() - 2 * margin - 1; },
        5000)) << describe(shapes.drawn(card->window), shapes.size(card->window));
    expectCut(card->window, "result card");
    desktop.screenshot(u"result-card-without-compositor"_s);
    desktop.pressEscape();
}

} // namespace
} // namespace ondrila::e2e
