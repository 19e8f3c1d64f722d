#include "platform/accessibility/character_box.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// KDE's text editor gives its characters a width and no height; other boxes stay as told.
TEST(CharacterBoxTest, ABoxOfNoHeightGetsALinesHeight)
{
    struct Row {
        const char* name;
        QRect character;
        QRect expected;
    };
    const Row rows[] = {
        {"no height", {637, 439, 8, 0}, {637, 439, 8, 16}},
        {"a height of its own", {637, 439, 8, 17}, {637, 439, 8, 17}},
        {"past the line's end", {676, 439, -82, -1}, {676, 439, -82, -1}},
        {"neither width nor height", {637, 439, 0, 0}, {637, 439, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CharacterBox::withHeight(row.character), row.expected);
    }
    EXPECT_EQ(CharacterBox::withHeightOf({637, 439, 39, 0}, {668, 439, 8, 16}), QRect(637, 439, 39, 16));
    EXPECT_EQ(CharacterBox::withHeightOf({637, 439, 39, 17}, {668, 439, 8, 16}), QRect(637, 439, 39, 17));
}

} // namespace
} // namespace ondrila
