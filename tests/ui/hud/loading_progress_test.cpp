#include "ui/hud/loading_progress.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;
using TimePoint = LoadingProgress::TimePoint;

const TimePoint now = TimePoint(100s);

TEST(LoadingProgressTest, Fraction)
{
    struct Row {
        const char* name;
        LoadingProgress progress;
        double fraction;
    };
    const std::vector<Row> rows {
        {"running 1.2 s", {now - 1200ms, std::nullopt}, 0.5689},
        {"running 2.4 s", {now - 2400ms, std::nullopt}, 0.7782},
        {"not started yet", {now + 1s, std::nullopt}, 0},
        {"completed 0.1 s ago", {now - 1300ms, now - 100ms}, 0.9069},
        {"completed 0.25 s ago", {now - 1300ms, now - 250ms}, 1},
        {"completion still ahead", {now - 1200ms, now + 1s}, 0.5689},
        {"completed now", {now - 1200ms, now}, 0.5689},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(row.progress.fraction(now), row.fraction, 1e-4);
    }
}

TEST(LoadingProgressTest, FinishedOnlyAfterTheClosingEase)
{
    const LoadingProgress progress {now - 2s, now};
    EXPECT_FALSE(progress.isFinished(now + 249ms));
    EXPECT_TRUE(progress.isFinished(now + 250ms));
    EXPECT_FALSE((LoadingProgress {now - 2s, std::nullopt}).isFinished(now + 1h));
    EXPECT_FALSE((LoadingProgress {now - 2s, now + 1s}).isFinished(now));
}

TEST(LoadingProgressTest, IdleIsCompleteLongAgo)
{
    for (TimePoint moment : {TimePoint(), now, TimePoint(std::chrono::hours(24 * 365 * 50))}) {
        EXPECT_DOUBLE_EQ(LoadingProgress::idle().fraction(moment), 1.0);
        EXPECT_TRUE(LoadingProgress::idle().isFinished(moment));
    }
}

} // namespace
} // namespace ondrila
