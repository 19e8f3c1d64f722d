#pragma once

#include <QtGlobal>

#include <iosfwd>

namespace ondrila {

// What the keyboard tap saw, in the order it saw it.
struct HotkeyEvent {
    enum class Case {
        triggerDown, // a trigger key went down
        triggerUp, // the active trigger key went up
        shift, // left or right Shift changed
        recorded, // recording mode captured a key
        space, // Space went down during a press whose key has a Space shortcut
        otherKey, // other input happened during a trigger press
        escape, // Escape with no trigger held while a session or an interactive panel is active
        keyActivity, // a key outside any trigger press while the engine watches activity
    };

    Case kind = Case::otherKey;
    quint16 key = 0; // triggerDown, triggerUp: the trigger's key code; recorded: the key's code
    quint64 at = 0; // triggerDown, triggerUp: the event's time
    bool shiftHeld = false; // triggerDown, shift: the Shift flag of the event

    static HotkeyEvent triggerDown(quint16 key, quint64 at, bool shiftHeld) { return {Case::triggerDown, key, at, shiftHeld}; }
    static HotkeyEvent triggerUp(quint16 key, quint64 at) { return {Case::triggerUp, key, at, false}; }
    static HotkeyEvent shift(bool down) { return {Case::shift, 0, 0, down}; }
    static HotkeyEvent recorded(quint16 keyCode) { return {Case::recorded, keyCode, 0, false}; }
    static HotkeyEvent space() { return {Case::space, 0, 0, false}; }
    static HotkeyEvent otherKey() { return {Case::otherKey, 0, 0, false}; }
    static HotkeyEvent escape() { return {Case::escape, 0, 0, false}; }
    static HotkeyEvent keyActivity() { return {Case::keyActivity, 0, 0, false}; }

    bool operator==(const HotkeyEvent&) const = default;
};

void PrintTo(const HotkeyEvent& event, std::ostream* os);

} // namespace ondrila
