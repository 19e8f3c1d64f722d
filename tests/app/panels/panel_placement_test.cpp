#include "app/panels/panel_placement.h"

#include <gtest/gtest.h>

#include <limits>

namespace ondrila {
namespace {

const QRectF screen(0, 0, 1440, 900);
const QRectF visible(0, 0, 1440, 875); // below a top bar

TEST(PanelPlacementTest, Flipped)
{
    EXPECT_EQ(PanelPlacement::flipped(QRectF(10, 100, 50, 20), 900), QRectF(10, 780, 50, 20));
    EXPECT_EQ(PanelPlacement::flipped(QRectF(0, 0, 1440, 900), 900), QRectF(0, 0, 1440, 900));
}

TEST(PanelPlacementTest, IsPlausible)
{
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const qreal inf = std::numeric_limits<qreal>::infinity();
    struct Row {
        const char* name;
        QRectF rect;
        std::vector<QRectF> screens;
        bool plausible;
    };
    const std::vector<Row> rows {
        {"on screen", {100, 100, 50, 18}, {screen}, true},
        {"caret of width 0", {100, 100, 0, 18}, {screen}, true},
        {"height 0", {100, 100, 50, 0}, {screen}, false},
        {"negative width", {100, 100, -5, 18}, {screen}, false},
        {"not a number", {nan, 100, 50, 18}, {screen}, false},
        {"infinite", {100, 100, inf, 18}, {screen}, false},
        {"height 1999", {100, 0, 50, 1999}, {screen}, true},
        {"height 2000", {100, 0, 50, 2000}, {screen}, false},
        {"10.5 to the left", {-60.5, 100, 50, 18}, {screen}, true},
        {"30 to the left", {-80, 100, 50, 18}, {screen}, false},
        {"no screens", {100, 100, 50, 18}, {}, false},
        {"on the second screen", {1500, 100, 50, 18}, {screen, {1440, 0, 1280, 800}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PanelPlacement::isPlausible(row.rect, row.screens), row.plausible);
    }
}

TEST(PanelPlacementTest, BestScreen)
{
    const std::vector<QRectF> sideBySide {{0, 0, 1000, 800}, {1000, 0, 1000, 800}};
    struct Row {
        const char* name;
        QRectF anchor;
        std::vector<QRectF> screens;
        std::optional<std::size_t> screen;
    };
    const std::vector<Row> rows {
        {"no screens", {0, 0, 10, 10}, {}, std::nullopt},
        {"larger overlap wins", {960, 100, 100, 20}, sideBySide, 1},
        {"larger overlap on the first", {900, 100, 150, 20}, sideBySide, 0},
        {"equal overlap: the earlier screen", {950, 100, 100, 20}, {{1000, 0, 1000, 800}, {0, 0, 1000, 800}}, 0},
        {"exact tie", {975, 100, 50, 20}, sideBySide, 0},
        {"flat anchor scores by width", {1500, 300, 40, 0}, sideBySide, 1},
        {"off every screen: nearest to the centre", {2100, 900, 20, 20}, sideBySide, 1},
        {"off every screen, left", {-300, 100, 20, 20}, sideBySide, 0},
        {"equal distance: the earlier screen", {990, 900, 20, 20}, sideBySide, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PanelPlacement::bestScreen(row.anchor, row.screens), row.screen);
    }
}

TEST(PanelPlacementTest, Below)
{
    const QSizeF size(200, 100);
    // Room below: the content's top sits the gap below the anchor's bottom, left edges aligned.
    EXPECT_EQ(PanelPlacement::below(QRectF(300, 500, 80, 20), size, 6, visible),
              QRectF(300, 500 - 6 - 100, 200, 100));
    // An anchor 20 points above the bottom: the content goes above it.
    EXPECT_EQ(PanelPlacement::below(QRectF(300, 20, 80, 20), size, 6, visible),
              QRectF(300, 20 + 20 + 6, 200, 100));
    // Near the right edge the clamp pulls it back inside.
    EXPECT_EQ(PanelPlacement::below(QRectF(1400, 500, 30, 20), size, 6, visible),
              QRectF(1440 - 8 - 200, 394, 200, 100));
}

TEST(PanelPlacementTest, CenteredAbove)
{
    const QSizeF size(300, 60);
    const qreal x = 720 - 150;
    struct Row {
        const char* name;
        std::optional<QRectF> obstacle;
        QRectF result;
    };
    const std::vector<Row> rows {
        {"no obstacle", std::nullopt, {x, 40, 300, 60}},
        {"obstacle elsewhere", QRectF(0, 600, 100, 100), {x, 40, 300, 60}},
        {"obstacle at the bottom: 16 above it", QRectF(600, 0, 200, 90), {x, 90 + 16, 300, 60}},
        {"obstacle within 12 of the top edge", QRectF(600, 111, 200, 20), {x, 131 + 16, 300, 60}},
        {"obstacle 12 above the top edge misses", QRectF(600, 112, 200, 20), {x, 40, 300, 60}},
        {"too tall to go above: below it, clamped", QRectF(600, 30, 200, 820), {x, 8, 300, 60}},
        {"too tall to go above: 16 below it", QRectF(600, 100, 200, 750), {x, 100 - 16 - 60, 300, 60}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PanelPlacement::centeredAbove(size, 40, row.obstacle, visible), row.result);
    }
}

TEST(PanelPlacementTest, CenteredAndBeside)
{
    EXPECT_EQ(PanelPlacement::centered(QRectF(500, 40, 300, 60), QSizeF(400, 200), visible),
              QRectF(450, 40, 400, 200));
    EXPECT_EQ(PanelPlacement::beside(QRectF(500, 400, 100, 20), QSizeF(30, 30), visible),
              QRectF(604, 405, 30, 30));
    // Near the right edge: pulled back 8 points inside.
    EXPECT_EQ(PanelPlacement::beside(QRectF(1400, 400, 30, 20), QSizeF(30, 30), visible),
              QRectF(1440 - 8 - 30, 405, 30, 30));
}

TEST(PanelPlacementTest, Clamp)
{
    struct Row {
        const char* name;
        QRectF rect;
        QRectF result;
    };
    const QRectF frame(100, 50, 1000, 600);
    const std::vector<Row> rows {
        {"inside", {300, 300, 100, 100}, {300, 300, 100, 100}},
        {"past the left and bottom", {90, 40, 100, 100}, {108, 58, 100, 100}},
        {"past the right and top", {1050, 600, 100, 100}, {1100 - 8 - 100, 650 - 8 - 100, 100, 100}},
        {"wider and taller than the frame", {300, 300, 1200, 700}, {1100 - 8 - 1200, 650 - 8 - 700, 1200, 700}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PanelPlacement::clamp(row.rect, frame), row.result);
    }
}

} // namespace
} // namespace ondrila
