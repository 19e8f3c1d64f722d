#pragma once

#include <QtGlobal>

#include <vector>

namespace ondrila {

// Translates Linux input key codes (evdev; an X key code is the evdev code plus 8) to the
// program's key codes by key position, whatever the keyboard layout.
struct KeyCodeMap {
    // Codes of keys the program has no code for: this base plus the evdev code.
    static constexpr quint16 unmappedBase = 256;
    static constexpr int xKeyCodeOffset = 8;

    static quint16 fromEvdev(int evdevCode);
    static quint16 fromXKeyCode(int xKeyCode) { return fromEvdev(xKeyCode - xKeyCodeOffset); }
    // The X key codes (8 to 255) that translate to this key code, ascending.
    static std::vector<int> xKeyCodesFor(quint16 keyCode);
    // Whether the key changes the flag word rather than typing (Shift, Ctrl, Alt, Super, Fn,
    // Caps Lock).
    static bool isModifier(quint16 keyCode);
};

} // namespace ondrila
