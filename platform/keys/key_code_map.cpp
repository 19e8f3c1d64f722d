#include "platform/keys/key_code_map.h"

#include <algorithm>
#include <array>

namespace ondrila {
namespace {

struct Row {
    int evdev;
    quint16 code;
};

// By position on a US keyboard; ascending evdev codes.
constexpr std::array<Row, 114> rows {{
    {1, 53}, // Escape
    {2, 18}, {3, 19}, {4, 20}, {5, 21}, {6, 23}, {7, 22}, {8, 26}, {9, 28}, {10, 25}, {11, 29}, // 1 … 0
    {12, 27}, // -
    {13, 24}, // =
    {14, 51}, // Backspace
    {15, 48}, // Tab
    {16, 12}, {17, 13}, {18, 14}, {19, 15}, {20, 17}, {21, 16}, {22, 32}, {23, 34}, {24, 31}, {25, 35}, // Q … P
    {26, 33}, // [
    {27, 30}, // ]
    {28, 36}, // Return
    {29, 59}, // Left Ctrl
    {30, 0}, {31, 1}, {32, 2}, {33, 3}, {34, 5}, {35, 4}, {36, 38}, {37, 40}, {38, 37}, // A … L
    {39, 41}, // ;
    {40, 39}, // '
    {41, 50}, // `
    {42, 56}, // Left Shift
    {43, 42}, // backslash
    {44, 6}, {45, 7}, {46, 8}, {47, 9}, {48, 11}, {49, 45}, {50, 46}, // Z … M
    {51, 43}, // ,
    {52, 47}, // .
    {53, 44}, // /
    {54, 60}, // Right Shift
    {55, 67}, // keypad *
    {56, 58}, // Left Alt
    {57, 49}, // Space
    {58, 57}, // Caps Lock
    {59, 122}, {60, 120}, {61, 99}, {62, 118}, {63, 96}, {64, 97}, {65, 98}, {66, 100}, {67, 101}, {68, 109}, // F1 … F10
    {69, 71}, // Num Lock, where the keypad's Clear sits
    {71, 89}, {72, 91}, {73, 92}, // keypad 7 8 9
    {74, 78}, // keypad -
    {75, 86}, {76, 87}, {77, 88}, // keypad 4 5 6
    {78, 69}, // keypad +
    {79, 83}, {80, 84}, {81, 85}, {82, 82}, // keypad 1 2 3 0
    {83, 65}, // keypad .
    {86, 10}, // the extra key beside Left Shift on ISO keyboards
    {87, 103}, {88, 111}, // F11 F12
    {96, 76}, // keypad Enter
    {97, 62}, // Right Ctrl
    {98, 75}, // keypad /
    {100, 61}, // Right Alt
    {102, 115}, // Home
    {103, 126}, // Up
    {104, 116}, // Page Up
    {105, 123}, // Left
    {106, 124}, // Right
    {107, 119}, // End
    {108, 125}, // Down
    {109, 121}, // Page Down
    {110, 114}, // Insert
    {111, 117}, // Delete
    {113, 74}, // Mute
    {114, 73}, // Volume Down
    {115, 72}, // Volume Up
    {117, 81}, // keypad =
    {125, 55}, // Left Super
    {126, 54}, // Right Super
    {127, 110}, // Menu
    {183, 105}, {184, 107}, {185, 113}, {186, 106}, {187, 64}, {188, 79}, {189, 80}, {190, 90}, // F13 … F20
}};

static_assert(std::is_sorted(rows.begin(), rows.end(), [](Row a, Row b) { return a.evdev < b.evdev; }));

} // namespace

quint16 KeyCodeMap::fromEvdev(int evdevCode)
{
    const auto row = std::lower_bound(rows.begin(), rows.end(), evdevCode,
                                      [](Row row, int code) { return row.evdev < code; });
    if (row != rows.end() && row->evdev == evdevCode)
        return row->code;
    return quint16(unmappedBase + evdevCode);
}

std::vector<int> KeyCodeMap::xKeyCodesFor(quint16 keyCode)
{
    std::vector<int> found;
    for (int xKeyCode = 8; xKeyCode <= 255; ++xKeyCode) {
        if (fromXKeyCode(xKeyCode) == keyCode)
            found.push_back(xKeyCode);
    }
    return found;
}

bool KeyCodeMap::isModifier(quint16 keyCode)
{
    return keyCode >= 54 && keyCode <= 63; // Right Super … Fn, Caps Lock included
}

} // namespace ondrila
