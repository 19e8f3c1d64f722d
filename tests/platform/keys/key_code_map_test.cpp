#include "platform/keys/key_code_map.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(KeyCodeMapTest, TranslatesEvdevCodesByPosition)
{
    struct Row {
        const char* name;
        int evdev;
        quint16 code;
    };
    const std::vector<Row> rows {
        {"Left Super", 125, 55}, {"Right Super", 126, 54}, {"Left Alt", 56, 58}, {"Right Alt", 100, 61},
        {"Left Ctrl", 29, 59}, {"Right Ctrl", 97, 62}, {"Left Shift", 42, 56}, {"Right Shift", 54, 60},
        {"Space", 57, 49}, {"Escape", 1, 53}, {"Caps Lock", 58, 57}, {"A", 30, 0}, {"K", 37, 40}, {"V", 47, 9},
        {"F1", 59, 122}, {"F5", 63, 96}, {"F10", 68, 109}, {"F11", 87, 103}, {"F12", 88, 111},
        {"F13", 183, 105}, {"F17", 187, 64}, {"F20", 190, 90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeyCodeMap::fromEvdev(row.evdev), row.code);
        EXPECT_EQ(KeyCodeMap::fromXKeyCode(row.evdev + 8), row.code);
    }
}

TEST(KeyCodeMapTest, KeysWithoutACodeGetOneOfTheirOwn)
{
    const quint16 scrollLock = KeyCodeMap::fromEvdev(70);
    EXPECT_EQ(scrollLock, KeyCodeMap::unmappedBase + 70);
    EXPECT_EQ(KeyCodeMap::xKeyCodesFor(scrollLock), std::vector<int> {78});
}

TEST(KeyCodeMapTest, FindsTheXKeysOfACode)
{
    EXPECT_EQ(KeyCodeMap::xKeyCodesFor(62), std::vector<int> {105});
    EXPECT_EQ(KeyCodeMap::xKeyCodesFor(96), std::vector<int> {71});
    EXPECT_TRUE(KeyCodeMap::xKeyCodesFor(63).empty()) << "no X key code reaches Fn";
}

TEST(KeyCodeMapTest, ModifiersAreTheKeysOfTheFlagWord)
{
    for (const quint16 code : {54, 55, 56, 57, 58, 59, 60, 61, 62, 63})
        EXPECT_TRUE(KeyCodeMap::isModifier(code)) << code;
    for (const quint16 code : {0, 49, 53, 64, 96})
        EXPECT_FALSE(KeyCodeMap::isModifier(code)) << code;
}

} // namespace
} // namespace ondrila
