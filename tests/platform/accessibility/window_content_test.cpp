#include "platform/accessibility/window_content.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// GTK 4's windows as the X server and the bus show them: its own title bar and a resize border of
// 5 on each side; under a compositor, a shadow around it too, wider below than above.
const QMargins noShadow;
const QMargins shadow(23, 20, 23, 26);
const QMargins shadowAt2(46, 40, 46, 52);

TEST(WindowContentTest, TheContentsPlaceOnTheScreenFollowsFromItsSizeTheXWindowAndTheShadow)
{
    struct Row {
        const char* name;
        QSize extents;
        QRect client; // device pixels
        QMargins shadow;
        std::optional<int> scale;
        QPointF origin;
    };
    const Row rows[] = {
        {"a resize border at 100%", {390, 290}, {1080, 650, 400, 300}, noShadow, 1, {1085, 655}},
        {"a resize border at 200%", {390, 290}, {1080, 650, 800, 600}, noShadow, 2, {545, 330}},
        {"at 200% at an odd place", {390, 290}, {1081, 651, 800, 600}, noShadow, 2, {545.5, 330.5}},
        {"a shadow at 100%", {390, 290}, {1057, 630, 446, 346}, shadow, 1, {1085, 655}},
        {"a shadow at 200%", {390, 290}, {1034, 610, 892, 692}, shadowAt2, 2, {545, 330}},
        {"maximized: no border", {1280, 800}, {0, 0, 1280, 800}, noShadow, 1, {0, 0}},
        {"a small window at 200%", {20, 20}, {0, 0, 40, 40}, noShadow, 2, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<int> scale = WindowContent::scale(row.extents, row.client, row.shadow);
        ASSERT_EQ(scale, row.scale);
        EXPECT_EQ(WindowContent::origin(row.extents, row.client, row.shadow, *scale), row.origin);
    }
}

TEST(WindowContentTest, AWindowOfAnotherSizeHasNoScale)
{
    struct Row {
        const char* name;
        QSize extents;
        QRect client;
    };
    const Row rows[] = {
        {"larger on the bus than on the X server", {500, 400}, {0, 0, 400, 300}},
        {"a dialog beside its main window", {200, 100}, {0, 0, 800, 600}},
        {"no extents", {0, 0}, {0, 0, 400, 300}},
        {"no window", {390, 290}, {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WindowContent::scale(row.extents, row.client, noShadow), std::nullopt) << row.name;
}

TEST(WindowContentTest, APlaceToldRelativeToTheContentMovesWithIt)
{
    EXPECT_EQ(WindowContent::onScreen(QRect(12, 61, 9, 17), QPointF(1085, 655)), QRect(1097, 716, 9, 17));
    EXPECT_EQ(WindowContent::onScreen(QRect(12, 61, 9, 17), QPointF(545.5, 330.5)), QRect(558, 392, 9, 17));
}

} // namespace
} // namespace ondrila
