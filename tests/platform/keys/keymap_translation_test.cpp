#include "platform/keys/keymap_translation.h"

#include "platform/keys/key_code_map.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

constexpr quint32 controlR = 0xffe4;
constexpr quint32 multiKey = 0xff20; // Compose
constexpr quint32 isoLevel3Shift = 0xfe03;
constexpr quint32 f5 = 0xffc2;
constexpr quint32 letterA = 0x61;

constexpr int rightCtrlKey = 105; // by position
constexpr int rightAltKey = 108;
constexpr int capsLockKey = 66;
constexpr int f5Key = 71;
constexpr int aKey = 38;

TEST(KeymapTranslationTest, ShortcutKeysAreKnownByWhatTheLayoutPutsThere)
{
    struct Row {
        const char* name;
        std::vector<std::pair<int, quint32>> layout; // X key code → keysym
        quint16 code;
        std::vector<int> xKeyCodes; // of the code
    };
    const quint16 rightCtrlAsOrdinary = quint16(KeyCodeMap::unmappedBase + rightCtrlKey - 8);
    const std::vector<Row> rows {
        {"Right Ctrl where it belongs", {{rightCtrlKey, controlR}}, 62, {rightCtrlKey}},
        {"Right Ctrl made Compose", {{rightCtrlKey, multiKey}}, 62, {}},
        {"Caps Lock made Right Ctrl", {{capsLockKey, controlR}}, 62, {capsLockKey}},
        {"Right Ctrl made a third-level key", {{rightCtrlKey, isoLevel3Shift}, {rightAltKey, controlR}}, 62, {rightAltKey}},
        {"F5 where it belongs", {{f5Key, f5}}, 96, {f5Key}},
        {"a key without a symbol", {}, 62, {}},
        {"letters stay by position", {{aKey, 0x71}}, 0, {aKey}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<quint32> symbols(256, 0);
        for (const auto& [key, symbol] : row.layout)
            symbols[key] = symbol;
        const KeymapTranslation translation = KeymapTranslation::fromKeysyms(symbols);
        EXPECT_EQ(translation.xKeyCodesFor(row.code), row.xKeyCodes);
    }
    std::vector<quint32> compose(256, 0);
    compose[rightCtrlKey] = multiKey;
    EXPECT_EQ(KeymapTranslation::fromKeysyms(compose).keyCode(rightCtrlKey), rightCtrlAsOrdinary);
}

TEST(KeymapTranslationTest, WithoutAKeymapKeysAreKnownByPosition)
{
    const KeymapTranslation translation;
    EXPECT_EQ(translation.keyCode(rightCtrlKey), 62);
    EXPECT_EQ(translation.keyCode(aKey), 0);
    EXPECT_EQ(translation.xKeyCodesFor(62), std::vector<int> {rightCtrlKey});
    std::vector<quint32> usual(256, 0);
    usual[rightCtrlKey] = controlR;
    usual[aKey] = letterA;
    EXPECT_EQ(KeymapTranslation::fromKeysyms(usual).keyCode(rightCtrlKey), 62);
}

} // namespace
} // namespace ondrila
