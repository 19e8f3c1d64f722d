#pragma once

#include <QtGlobal>

namespace ondrila {

// Whether anything else happened on the keyboard while a trigger key was held. A press during
// which it did is spoiled and starts no session.
struct TriggerPressGuard {
    // Starts watching a press. Modifiers other than the trigger, or other keys already held,
    // spoil it from the start. keyDowns is the system's key-down counter now.
    void begin(bool otherModifiersHeld, int heldKeys, quint32 keyDowns);
    // Other input happened during the press.
    void noteForeign();
    // A key-down that belongs to the press: the trigger's own repeat, or a Space that completes
    // a Space shortcut.
    void noteOwnKeyDown();
    bool sawForeign() const { return active && foreign; }
    // Ends the watch; whether the press is spoiled, that is when foreign input was noted or the
    // system counted more key-downs during the press than the press accounts for.
    bool end(quint32 keyDowns);

    bool active = false;
    bool foreign = false;
    quint32 startCount = 0;
    quint32 ownKeyDowns = 0;

    bool operator==(const TriggerPressGuard&) const = default;
};

} // namespace ondrila
