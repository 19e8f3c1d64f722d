#include "platform/accessibility/character_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace ondrila {
namespace {

// The tops of KWrite's lines in DejaVu Sans at 14 points, 23 pixels apart, as it gives them.
TEST(CharacterBoxTest, ALinesHeightIsTheLeastDistanceToAnotherLinesTop)
{
    struct Row {
        const char* name;
        int top;
        std::vector<std::optional<int>> others; // before, after, its own line's start
        std::optional<int> expected;
    };
    const std::vector<Row> rows = {
        {"lines before and after", 416, {393, 439, std::nullopt}, 23},
        {"the first line", 393, {std::nullopt, 416, std::nullopt}, 23},
        {"the last line", 462, {439, std::nullopt, std::nullopt}, 23},
        {"the middle row of a line wrapped into three", 416, {370, 462, 393}, 23},
        {"a lone line", 393, {std::nullopt, std::nullopt, std::nullopt}, std::nullopt},
        {"its own line's start on the same row", 393, {std::nullopt, 416, 393}, 23},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CharacterBox::lineHeight(row.top, {row.others[0], row.others[1], row.others[2]}), row.expected);
    }
}

// KDE's text editor gives its characters a width and no height, and a line's end a negative size;
// other boxes stay as told.
TEST(CharacterBoxTest, ABoxOfNoHeightGetsItsLinesHeight)
{
    struct Row {
        const char* name;
        QRect character;
        std::optional<int> lineHeight;
        std::optional<QRect> expected;
    };
    const std::vector<Row> rows = {
        {"a '.' in a proportional font", {680, 393, 6, 0}, 23, QRect(680, 393, 6, 23)},
        {"a tab", {643, 416, 14, 0}, 23, QRect(643, 416, 14, 23)},
        {"an empty line", {633, 439, -59, -47}, 23, QRect(633, 439, 0, 23)},
        {"a line's end", {686, 393, -112, -1}, 23, QRect(686, 393, 0, 23)},
        {"a height of its own", {637, 439, 8, 17}, 23, QRect(637, 439, 8, 17)},
        {"a line scrolled out of the view: a place of no size", {558, 392, 0, 0}, 23, std::nullopt},
        {"a lone line: guessed from a monospaced font", {637, 439, 8, 0}, std::nullopt, QRect(637, 439, 8, 16)},
        {"a lone line's end", {676, 439, -82, -1}, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CharacterBox::withLineHeight(row.character, row.lineHeight), row.expected);
    }
    EXPECT_EQ(CharacterBox::withHeightOf({637, 439, 39, 0}, {668, 439, 8, 16}), QRect(637, 439, 39, 16));
    EXPECT_EQ(CharacterBox::withHeightOf({637, 439, 39, 17}, {668, 439, 8, 16}), QRect(637, 439, 39, 17));
}

} // namespace
} // namespace ondrila
