#include "ui/hud/format_elapsed.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(FormatElapsedTest, MinutesAndSeconds)
{
    struct Row {
        double seconds;
        const char* text;
    };
    const std::vector<Row> rows {
        {-3, "0:00"}, {0, "0:00"}, {59.99, "0:59"}, {65.7, "1:05"}, {600, "10:00"}, {3600, "60:00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(formatElapsed(std::chrono::duration<double>(row.seconds)), QLatin1String(row.text));
    }
}

} // namespace
} // namespace ondrila
