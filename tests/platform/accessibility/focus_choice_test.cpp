#include "platform/accessibility/focus_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondrila {
namespace {

// A focused element as a depth-first walk meets it: its depth tells what lies below it.
struct Met {
    std::string name;
    std::size_t window;
    FocusCandidate candidate;
    int depth = 0;
};

TEST(FocusChoiceTest, TakesTheFocusedElementThatHoldsTheTextOrThatTheFocusEventNamedElseTheFirst)
{
    constexpr FocusCandidate plain {};
    constexpr FocusCandidate text {false, true};
    constexpr FocusCandidate named {true, false};
    struct Row {
        const char* name;
        std::vector<Met> met;
        std::string chosen; // empty: none
        std::size_t walked; // how many of them the walk took
    };
    const std::vector<Row> rows = {
        {"nothing focused", {}, "", 0},
        {"one text field", {{"field", 0, text}}, "field", 1},
        {"a lone button", {{"button", 0, plain}}, "button", 1},
        {"KDE's editor: tabs and fillers before the text",
         {{"tab", 0, plain}, {"filler", 0, plain}, {"text", 0, text}, {"status button", 0, plain}},
         "text",
         3},
        {"the element the focus event named, without text", {{"tab", 0, plain}, {"view", 0, named}}, "view", 2},
        {"no text in the first window: the next is not looked at",
         {{"tab", 0, plain}, {"field", 1, text}},
         "tab",
         1},
        {"KDE's editable combo box named by the focus event, its line edit below it",
         {{"filler", 0, plain, 0}, {"combo", 0, named, 1}, {"line edit", 0, text, 2}},
         "line edit",
         3},
        {"a named button: focused text beside it, not below it, is not taken",
         {{"button", 0, named, 1}, {"icon", 0, plain, 2}, {"other field", 0, text, 1}},
         "button",
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FocusChoice<std::string> choice;
        std::size_t walked = 0;
        std::optional<int> below; // the walk goes on only deeper than this
        for (const Met& met : row.met) {
            if (below && met.depth <= *below)
                continue;
            if (!choice.walks(met.window))
                break;
            ++walked;
            const auto next = choice.offer(met.name, met.window, met.candidate);
            if (next == FocusChoice<std::string>::Next::done)
                break;
            if (next == FocusChoice<std::string>::Next::below)
                below = met.depth;
        }
        EXPECT_EQ(walked, row.walked);
        EXPECT_EQ(choice.chosen() ? choice.chosen()->first : std::string(), row.chosen);
    }
}

} // namespace
} // namespace ondrila
