#include "core/session/trigger_key.h"

#include <gtest/gtest.h>

#include <map>

namespace ondrila {
namespace {

using Family = TriggerKey::Family;
using Flags = TriggerKey::Flags;

TriggerKey key(quint16 keyCode)
{
    return TriggerKey::fromKeyCode(keyCode).value();
}

TEST(TriggerKeyTest, ExactlyTheTableKeyCodesAreTriggerKeys)
{
    const std::map<quint16, TriggerKey::Kind> expected = {
        {63, TriggerKey::Kind::fn()},
        {55, TriggerKey::Kind::modifier({Family::command, false, 0x8})},
        {54, TriggerKey::Kind::modifier({Family::command, true, 0x10})},
        {58, TriggerKey::Kind::modifier({Family::option, false, 0x20})},
        {61, TriggerKey::Kind::modifier({Family::option, true, 0x40})},
        {59, TriggerKey::Kind::modifier({Family::control, false, 0x1})},
        {62, TriggerKey::Kind::modifier({Family::control, true, 0x2000})},
        {122, TriggerKey::Kind::function(1)}, {120, TriggerKey::Kind::function(2)}, {99, TriggerKey::Kind::function(3)},
        {118, TriggerKey::Kind::function(4)}, {96, TriggerKey::Kind::function(5)}, {97, TriggerKey::Kind::function(6)},
        {98, TriggerKey::Kind::function(7)}, {100, TriggerKey::Kind::function(8)}, {101, TriggerKey::Kind::function(9)},
        {109, TriggerKey::Kind::function(10)}, {103, TriggerKey::Kind::function(11)}, {111, TriggerKey::Kind::function(12)},
        {105, TriggerKey::Kind::function(13)}, {107, TriggerKey::Kind::function(14)}, {113, TriggerKey::Kind::function(15)},
        {106, TriggerKey::Kind::function(16)}, {64, TriggerKey::Kind::function(17)}, {79, TriggerKey::Kind::function(18)},
        {80, TriggerKey::Kind::function(19)}, {90, TriggerKey::Kind::function(20)},
    };
    for (uint code = 0; code <= 0xFFFF; ++code) {
        const auto found = TriggerKey::fromKeyCode(quint16(code));
        const auto it = expected.find(quint16(code));
        if (it == expected.end()) {
            EXPECT_FALSE(found) << "key code " << code;
            continue;
        }
        ASSERT_TRUE(found) << "key code " << code;
        EXPECT_EQ(found->keyCode(), code);
        EXPECT_TRUE(found->kind() == it->second) << "key code " << code;
    }
}

TEST(TriggerKeyTest, ShortLabels)
{
    const std::vector<std::pair<quint16, QString>> cases = {
        {55, QStringLiteral("Left Super")},
        {54, QStringLiteral("Right Super")},
        {58, QStringLiteral("Left Alt")},
        {61, QStringLiteral("Right Alt")},
        {59, QStringLiteral("Left Ctrl")},
        {62, QStringLiteral("Right Ctrl")},
        {96, QStringLiteral("F5")},
        {90, QStringLiteral("F20")},
        {63, QStringLiteral("Fn")},
    };
    for (const auto& [code, label] : cases)
        EXPECT_EQ(key(code).shortLabel(), label) << "key code " << code;
}

TEST(TriggerKeyTest, HeldAndOtherModifiersFromTheFlagWord)
{
    struct Case {
        const char* name;
        quint16 keyCode;
        quint64 flags;
        bool held;
        bool otherHeld;
    };
    const std::vector<Case> cases = {
        {"left Super with both sides", 55, Flags::command | 0x8 | 0x10, true, true},
        {"left Super alone", 55, Flags::command | 0x8, true, false},
        {"left Super with Shift", 55, Flags::command | 0x8 | Flags::shift, true, false},
        {"left Super with Caps Lock", 55, Flags::command | 0x8 | Flags::capsLock, true, false},
        {"left Super with Ctrl", 55, Flags::command | 0x8 | Flags::control, true, true},
        {"left Super with Fn", 55, Flags::command | 0x8 | Flags::fn, true, true},
        {"right Super only, seen from the left", 55, Flags::command | 0x10, false, true},
        {"left Super, no flags", 55, 0, false, false},
        {"right Alt with left Alt", 61, Flags::option | 0x40 | 0x20, true, true},
        {"right Alt with Super", 61, Flags::option | 0x40 | Flags::command, true, true},
        {"right Ctrl alone", 62, Flags::control | 0x2000, true, false},
        {"right Ctrl with left Ctrl", 62, Flags::control | 0x2000 | 0x1, true, true},
        {"left Ctrl only, seen from the right", 62, Flags::control | 0x1, false, true},
        {"right Ctrl with Alt", 62, Flags::control | 0x2000 | Flags::option, true, true},
        {"Fn", 63, Flags::fn, true, false},
        {"Fn with Ctrl", 63, Flags::fn | Flags::control, true, true},
        {"Fn with Shift and Caps Lock", 63, Flags::fn | Flags::shift | Flags::capsLock, true, false},
        {"Fn, no flags", 63, 0, false, false},
        {"F5 with the Fn bit", 96, Flags::fn, false, false},
        {"F5 with Super", 96, Flags::command, false, true},
        {"F5 with Alt", 96, Flags::option, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TriggerKey trigger = key(c.keyCode);
        EXPECT_EQ(trigger.isHeld(c.flags), c.held);
        EXPECT_EQ(trigger.otherModifiersHeld(c.flags), c.otherHeld);
    }
}

TEST(TriggerKeyTest, IsDownFromTheFlagWord)
{
    struct Case {
        quint16 keyCode;
        quint64 flags;
        std::optional<bool> down;
    };
    const std::vector<Case> cases = {
        {60, 0x4, true},
        {60, 0x2, false},
        {56, 0x2, true},
        {56, 0x4, false},
        {63, Flags::fn, true},
        {63, Flags::control, false},
        {62, 0x2000, true},
        {62, Flags::control | 0x1, false},
        {54, 0x10, true},
        {49, 0, std::nullopt},
        {49, ~quint64(0), std::nullopt},
        {96, Flags::fn, std::nullopt},
        {0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TriggerKey::isDown(c.keyCode, c.flags), c.down)
            << "key code " << c.keyCode << ", flags " << c.flags;
    }
}

} // namespace
} // namespace ondrila
