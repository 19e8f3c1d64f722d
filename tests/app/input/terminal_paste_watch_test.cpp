#include "app/input/terminal_paste_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

// One paste key's looks: how long after the look before, whether the terminal has taken the text
// and how often it has read the list of formats in all, and what comes of each look; then what the
// paste showed of the terminal.
TEST(TerminalPasteWatchTest, ATerminalThatReadTheListLateGetsTheKeyAgainAndOneThatTakesNothingHasNotGotIt)
{
    using Step = TerminalPasteWatch::Step;
    struct Look {
        std::chrono::milliseconds after;
        bool taken;
        int listReads;
        Step step;
    };
    struct Row {
        const char* name;
        bool listReadFirst;
        std::vector<Look> looks;
        PasteEvidence evidence;
    };
    const auto late = TerminalPasteWatch::lateListWait;
    const auto limit = TerminalPasteWatch::limit;
    const std::vector<Row> rows = {
        {"read the list first, took the text at once", true, {{0ms, true, 1, Step::taken}},
         PasteEvidence::readListFirst},
        {"read the list first, took the text late",
         true,
         {{0ms, false, 1, Step::wait}, {late + 500ms, false, 1, Step::wait}, {15ms, true, 1, Step::taken}},
         PasteEvidence::readListFirst},
        {"read the list first, never took the text: no key again",
         true,
         {{0ms, false, 1, Step::wait}, {limit - 15ms, false, 2, Step::wait}, {15ms, false, 2, Step::untaken}},
         PasteEvidence::readListFirst},
        {"reads only at the key: the list, then the text",
         false,
         {{0ms, false, 0, Step::wait}, {15ms, false, 1, Step::wait}, {15ms, true, 1, Step::taken}},
         PasteEvidence::tookWithoutList},
        {"reads only the text at the key", false, {{0ms, true, 0, Step::taken}}, PasteEvidence::tookWithoutList},
        {"busy at the key: the list and the text a moment after",
         false,
         {{0ms, false, 0, Step::wait}, {800ms, false, 1, Step::wait}, {late - 15ms, false, 1, Step::wait},
          {15ms, true, 1, Step::taken}},
         PasteEvidence::tookWithoutList},
        {"read the list after the key and took nothing: the key again, once",
         false,
         {{0ms, false, 0, Step::wait}, {800ms, false, 1, Step::wait}, {late - 15ms, false, 1, Step::wait},
          {15ms, false, 1, Step::pressAgain}, {15ms, false, 1, Step::wait}, {15ms, true, 1, Step::taken}},
         PasteEvidence::missedTheKey},
        {"the key again, and still nothing",
         false,
         {{0ms, false, 0, Step::wait}, {15ms, false, 1, Step::wait}, {late, false, 1, Step::pressAgain},
          {late, false, 2, Step::wait}, {limit, false, 2, Step::untaken}},
         PasteEvidence::missedTheKey},
        {"read nothing", false, {{0ms, false, 0, Step::wait}, {limit, false, 0, Step::untaken}}, PasteEvidence::none},
        {"took the text at the limit", false, {{0ms, false, 0, Step::wait}, {limit, true, 0, Step::taken}},
         PasteEvidence::tookWithoutList},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TerminalPasteWatch watch(row.listReadFirst, row.listReadFirst ? 1 : 0);
        for (std::size_t index = 0; index < row.looks.size(); ++index) {
            const Look& look = row.looks[index];
            EXPECT_EQ(watch.look(look.taken, look.listReads, look.after), look.step) << "look " << index;
        }
        EXPECT_EQ(watch.evidence(), row.evidence);
    }
}

} // namespace
} // namespace ondrila
