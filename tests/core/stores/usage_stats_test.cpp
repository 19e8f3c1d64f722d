#include "core/stores/usage_stats.h"

#include <gtest/gtest.h>

#include <limits>

namespace ondrila {
namespace {

TEST(UsageStatsTest, Figures)
{
    const struct {
        const char* name;
        QList<UsageStats::Entry> entries;
        UsageStats expected;
    } rows[] = {
        {"empty", {}, {0.0, 0, std::nullopt, 0.0}},
        {"400 words in two minutes", {{400, 120000}}, {2.0, 400, 200, 8.0}},
        {"rate from 0.1 minutes", {{100, 6000}}, {0.1, 100, 1000, 2.5 - 0.1}},
        {"no rate under 0.1 minutes", {{100, 5999}}, {5999 / 60000.0, 100, std::nullopt, 2.5 - 5999 / 60000.0}},
        {"half rounds up", {{5, 120000}}, {2.0, 5, 3, 0.0}},
        {"saved never below zero", {{10, 60000}}, {1.0, 10, 10, 0.0}},
        {"negative words add nothing", {{300, 90000}, {-20, 30000}}, {2.0, 300, 150, 5.5}},
        {"negative audio adds nothing", {{40, 60000}, {0, -60000}}, {1.0, 40, 40, 0.0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UsageStats::from(row.entries), row.expected);
    }
}

TEST(UsageStatsTest, TotalsSaturateInsteadOfOverflowing)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    const UsageStats stats = UsageStats::from({{max, max}, {max, max}, {1, 1}});
    EXPECT_EQ(stats.words, max);
    EXPECT_DOUBLE_EQ(stats.minutes, static_cast<double>(max) / 60000.0);
    EXPECT_EQ(stats.wordsPerMinute, 60000);

    const UsageStats fast = UsageStats::from({{max, 6000}});
    EXPECT_EQ(fast.wordsPerMinute, max); // the rate itself does not fit either
}

} // namespace
} // namespace ondrila
