#include "app/input/paste_key_timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

// One process's pastes, one after another: how long its key waits for its read of the list of
// formats after what the pastes before it showed.
TEST(PasteKeyTimingTest, EachPasteTeachesHowLongTheNextKeyWaits)
{
    using enum PasteEvidence;
    struct Row {
        const char* name;
        std::vector<PasteEvidence> pastes;
        std::chrono::milliseconds wait;
    };
    const std::vector<Row> rows = {
        {"not known yet", {}, PasteKeyTiming::firstWait},
        {"read the list first", {readListFirst}, PasteKeyTiming::readerWait},
        {"took the text without reading the list", {tookWithoutList}, 0ms},
        {"read the list late and missed the key", {missedTheKey}, PasteKeyTiming::readerWait},
        {"showed nothing", {none}, PasteKeyTiming::firstWait},
        {"a reader that was busy once: missed the key, then reads first again", {readListFirst, missedTheKey},
         PasteKeyTiming::readerWait},
        {"taken for one that reads at the key, then missed it", {tookWithoutList, missedTheKey},
         PasteKeyTiming::readerWait},
        {"taken for a reader, then took the text at once", {readListFirst, tookWithoutList}, 0ms},
        {"a paste that showed nothing keeps what was known", {missedTheKey, none}, PasteKeyTiming::readerWait},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PasteKeyTiming timing;
        for (const PasteEvidence evidence : row.pastes)
            timing.learn(4242, evidence);
        EXPECT_EQ(timing.listWait(4242), row.wait);
        EXPECT_EQ(timing.listWait(4343), PasteKeyTiming::firstWait) << "another process is known on its own";
    }
}

TEST(PasteKeyTimingTest, TheKeyGoesOnceTheListIsReadOrTheWaitIsOver)
{
    PasteKeyTiming timing;
    EXPECT_TRUE(timing.mayPress(4242, true, 0ms));
    EXPECT_FALSE(timing.mayPress(4242, false, PasteKeyTiming::firstWait - 15ms));
    EXPECT_TRUE(timing.mayPress(4242, false, PasteKeyTiming::firstWait));
    timing.learn(4242, PasteEvidence::tookWithoutList);
    EXPECT_TRUE(timing.mayPress(4242, false, 0ms));
}

} // namespace
} // namespace ondrila
