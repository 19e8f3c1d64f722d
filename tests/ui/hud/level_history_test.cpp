#include "ui/hud/level_history.h"

#include <gtest/gtest.h>

#include <limits>

namespace ondrila {
namespace {

TEST(LevelHistoryTest, StartsWithZeros)
{
    EXPECT_EQ(LevelHistory(11).levels, std::vector<float>(11, 0.0f));
    EXPECT_EQ(LevelHistory(28).levels.size(), 28u);
}

TEST(LevelHistoryTest, PushDropsTheOldestAndClamps)
{
    struct Row {
        const char* name;
        float pushed;
        float kept;
    };
    const std::vector<Row> rows {
        {"in range", 0.5f, 0.5f},
        {"negative", -0.2f, 0.0f},
        {"above one", 1.7f, 1.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"infinite", std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LevelHistory history(11);
        history.push(0.25f);
        history.push(row.pushed);

        std::vector<float> expected(9, 0.0f);
        expected.push_back(0.25f);
        expected.push_back(row.kept);
        EXPECT_EQ(history.levels, expected);
    }
}

TEST(LevelHistoryTest, AnEmptyHistoryStaysEmpty)
{
    LevelHistory history(0);
    history.push(0.5f);
    EXPECT_TRUE(history.levels.empty());
}

} // namespace
} // namespace ondrila
