#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

namespace ondrila {

// Which of the program's key codes each X key code stands for under the current keyboard layout.
// Keys are known by their position (KeyCodeMap), except the keys a shortcut can be put on (the
// modifiers and the F-keys): those are known by what the layout puts there, so that a key the
// layout remapped (Right Ctrl made Compose) is an ordinary key, and a key remapped to Right Ctrl
// is Right Ctrl.
class KeymapTranslation {
public:
    static constexpr int firstXKeyCode = 8;
    static constexpr int lastXKeyCode = 255;

    // Position only, as with no keymap at hand.
    KeymapTranslation();
    // symbols[k] is the keysym the layout's active group gives X key code k at its first level
    // (0 for none); key codes past the end have none.
    static KeymapTranslation fromKeysyms(const std::vector<quint32>& symbols);

    quint16 keyCode(int xKeyCode) const;
    // The X key codes that stand for this key code, ascending; none when the layout has no such
    // key.
    std::vector<int> xKeyCodesFor(quint16 keyCode) const;

    bool operator==(const KeymapTranslation&) const = default;

private:
    std::array<quint16, lastXKeyCode + 1> m_codes {};
};

} // namespace ondrila
