#include "platform/accessibility/focus_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondrila {
namespace {

struct Met {
    std::string name;
    std::size_t window;
    FocusCandidate candidate;
};

// The focused elements a walk meets, in order, until the choice stops it.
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
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FocusChoice<std::string> choice;
        std::size_t walked = 0;
        for (const Met& met : row.met) {
            if (!choice.walks(met.window))
                break;
            ++walked;
            if (choice.offer(met.name, met.window, met.candidate))
                break;
        }
        EXPECT_EQ(walked, row.walked);
        EXPECT_EQ(choice.chosen() ? choice.chosen()->first : std::string(), row.chosen);
    }
}

} // namespace
} // namespace ondrila
