#include "app/input/paste_key_timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

// One process's pastes, one look after another: whether it has read the list of formats, how
// long after the write, and whether the key may go.
TEST(PasteKeyTimingTest, AProcessThatReadsTheListFirstIsWaitedForAndOneThatDoesNotIsLearnt)
{
    struct Look {
        bool listRead;
        std::chrono::milliseconds waited;
        bool mayPress;
    };
    struct Row {
        const char* name;
        std::vector<Look> looks;
    };
    const Row rows[] = {
        {"reads it at once", {{true, 0ms, true}}},
        {"reads it a moment later", {{false, 0ms, false}, {false, 15ms, false}, {true, 30ms, true}}},
        {"never reads it first: waited for once, then not",
         {{false, 0ms, false}, {false, 285ms, false}, {false, 300ms, true}, {false, 0ms, true}}},
        {"reads it first: waited for again, longer",
         {{true, 15ms, true}, {false, 0ms, false}, {false, 900ms, false}, {false, 1000ms, true}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PasteKeyTiming timing;
        for (const Look& look : row.looks)
            EXPECT_EQ(timing.mayPress(4242, look.listRead, look.waited), look.mayPress) << look.waited.count();
        EXPECT_TRUE(timing.mayPress(4343, true, 0ms)) << "another process is known on its own";
    }
}

} // namespace
} // namespace ondrila
