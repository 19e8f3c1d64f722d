#include "core/session/recording_limit.h"

#include <gtest/gtest.h>

#include <limits>

namespace ondrila {
namespace {

TEST(RecordingLimitTest, CountdownInTheLastTenSeconds)
{
    struct Case {
        double elapsed;
        std::optional<int> remaining;
    };
    const std::vector<Case> cases = {
        {0, std::nullopt},
        {104.9, std::nullopt},
        {105, 10},
        {105.2, 10},
        {114.5, 1},
        {115, 1},
        {200, 1},
        {std::numeric_limits<double>::infinity(), 1},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "elapsed " << c.elapsed);
        EXPECT_EQ(RecordingLimit::secondsRemaining(c.elapsed), c.remaining);
    }
}

} // namespace
} // namespace ondrila
