#include "platform/keys/key_state_tracker.h"

#include "core/session/trigger_key.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Type = KeyEvent::Type;
using Flags = TriggerKey::Flags;

TEST(KeyStateTrackerTest, BuildsTheFlagWordFromTheModifiersHeld)
{
    struct Row {
        const char* name;
        std::vector<quint16> held;
        quint64 flags;
    };
    const std::vector<Row> rows {
        {"nothing", {}, 0},
        {"Right Ctrl", {62}, 0x2000 | Flags::control},
        {"both Ctrl", {59, 62}, 0x1 | 0x2000 | Flags::control},
        {"Left Super and Right Alt", {55, 61}, 0x8 | Flags::command | 0x40 | Flags::option},
        {"Right Super", {54}, 0x10 | Flags::command},
        {"Left Alt", {58}, 0x20 | Flags::option},
        {"Right Shift", {60}, 0x4 | Flags::shift},
        {"Left Shift and a letter", {56, 0}, 0x2 | Flags::shift},
        {"Fn", {63}, Flags::fn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeyCodeSet keys;
        for (const quint16 key : row.held)
            keys.set(key);
        EXPECT_EQ(KeyStateTracker::flagsFor(keys), row.flags);
    }
}

TEST(KeyStateTrackerTest, ModifiersChangeFlagsAndOtherKeysGoDownAndUp)
{
    KeyStateTracker tracker;
    const auto ctrl = tracker.press(62, false, 1);
    ASSERT_TRUE(ctrl);
    EXPECT_EQ(ctrl->type, Type::flagsChanged);
    EXPECT_EQ(ctrl->flags, 0x2000 | Flags::control);
    EXPECT_EQ(ctrl->timestamp, 1u);
    EXPECT_EQ(ctrl->keyDownCount, 0u) << "modifiers are no key-downs";

    const auto a = tracker.press(0, false, 2);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->type, Type::keyDown);
    EXPECT_FALSE(a->isRepeat);
    EXPECT_EQ(a->flags, 0x2000 | Flags::control);
    EXPECT_EQ(a->keyDownCount, 1u);
    EXPECT_TRUE(a->keysDown.test(0) && a->keysDown.test(62));

    const auto repeat = tracker.press(0, false, 3);
    EXPECT_TRUE(repeat->isRepeat);
    EXPECT_EQ(repeat->keyDownCount, 2u);

    EXPECT_EQ(tracker.release(0, 4)->type, Type::keyUp);
    const auto ctrlUp = tracker.release(62, 5);
    EXPECT_EQ(ctrlUp->type, Type::flagsChanged);
    EXPECT_EQ(ctrlUp->flags, 0u);
    EXPECT_TRUE(ctrlUp->keysDown.none());
}

TEST(KeyStateTrackerTest, ModifiersDoNotRepeatAndCapsLockReportsItsPressOnly)
{
    KeyStateTracker tracker;
    tracker.press(56, false, 1);
    EXPECT_FALSE(tracker.press(56, false, 2));
    EXPECT_EQ(tracker.press(57, false, 3)->type, Type::flagsChanged);
    EXPECT_FALSE(tracker.release(57, 4));
    EXPECT_EQ(tracker.press(57, false, 5)->type, Type::flagsChanged) << "the next toggle";
}

TEST(KeyStateTrackerTest, OwnKeysAreMarkedToTheirReleaseAndCountForNothing)
{
    KeyStateTracker tracker;
    const auto ctrl = tracker.press(59, true, 1);
    const auto v = tracker.press(9, true, 2);
    EXPECT_TRUE(ctrl->isOwn && v->isOwn);
    EXPECT_EQ(v->flags, 0u);
    EXPECT_EQ(v->keyDownCount, 0u);
    EXPECT_TRUE(v->keysDown.none());
    EXPECT_TRUE(tracker.release(9, 3)->isOwn);
    EXPECT_TRUE(tracker.release(59, 4)->isOwn);

    EXPECT_FALSE(tracker.press(9, false, 5)->isOwn) << "the user's press of the same key";
    EXPECT_FALSE(tracker.release(9, 6)->isOwn);
}

} // namespace
} // namespace ondrila
