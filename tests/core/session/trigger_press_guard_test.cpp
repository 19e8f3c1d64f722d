#include "core/session/trigger_press_guard.h"

#include <gtest/gtest.h>

#include <limits>

namespace ondrila {
namespace {

constexpr quint32 counterMax = std::numeric_limits<quint32>::max();

// Two own key-downs during the press; spoiled when the system counted more.
TEST(TriggerPressGuardTest, EndComparesTheCounterWithOwnKeyDowns)
{
    struct Case {
        const char* name;
        quint32 startCount;
        quint32 endCount;
        bool spoiled;
    };
    const std::vector<Case> cases = {
        {"all key-downs are the press's own", 100, 102, false},
        {"one key-down more than the press's own", 100, 103, true},
        {"counter wrapped, all own", counterMax, 1, false},
        {"counter wrapped, one more", counterMax, 2, true},
        {"counter wrapped at the end", counterMax - 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerPressGuard guard;
        guard.begin(false, 0, c.startCount);
        guard.noteOwnKeyDown();
        guard.noteOwnKeyDown();
        EXPECT_FALSE(guard.sawForeign());
        EXPECT_EQ(guard.end(c.endCount), c.spoiled);
        EXPECT_FALSE(guard.active);
    }
}

TEST(TriggerPressGuardTest, ForeignInputSpoilsThePress)
{
    struct Case {
        const char* name;
        bool otherModifiersHeld;
        int heldKeys;
        bool noteForeign;
    };
    const std::vector<Case> cases = {
        {"other modifiers held at the start", true, 0, false},
        {"another key held at the start", false, 1, false},
        {"foreign input during the press", false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerPressGuard guard;
        guard.begin(c.otherModifiersHeld, c.heldKeys, 100);
        if (c.noteForeign)
            guard.noteForeign();
        EXPECT_TRUE(guard.sawForeign());
        EXPECT_TRUE(guard.end(100));
        EXPECT_FALSE(guard.sawForeign());
    }
}

TEST(TriggerPressGuardTest, OutsideAPressNothingIsRecorded)
{
    TriggerPressGuard guard;
    guard.noteForeign();
    guard.noteOwnKeyDown();
    EXPECT_EQ(guard, TriggerPressGuard());
    EXPECT_FALSE(guard.sawForeign());
    EXPECT_FALSE(guard.end(500));
}

TEST(TriggerPressGuardTest, BeginForgetsThePreviousPress)
{
    TriggerPressGuard guard;
    guard.begin(true, 0, 10);
    guard.noteOwnKeyDown();
    guard.end(20);

    guard.begin(false, 0, 30);
    EXPECT_FALSE(guard.sawForeign());
    EXPECT_EQ(guard.ownKeyDowns, 0u);
    EXPECT_FALSE(guard.end(30));
}

} // namespace
} // namespace ondrila
