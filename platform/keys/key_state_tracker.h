#pragma once

#include "platform/keys/key_event.h"

#include <optional>

namespace ondrila {

// Turns raw key changes into key events: tracks the keys held, builds the flag word from the
// modifier keys among them and counts the key-downs. The program's own synthetic keys are
// reported as such and count for nothing.
class KeyStateTracker {
public:
    // A press of a key already down is a repeat. None when nothing changed (a modifier's
    // repeat).
    std::optional<KeyEvent> press(quint16 keyCode, bool own, quint64 timestamp);
    // The release of an own key is own. None for Caps Lock, which reports its press only.
    std::optional<KeyEvent> release(quint16 keyCode, quint64 timestamp);
    // A mouse button or wheel step of the user's, with the keys held at that moment.
    KeyEvent pointerButton(quint64 timestamp) const;

    // The flag word of these keys held.
    static quint64 flagsFor(const KeyCodeSet& keys);

private:
    KeyEvent event(KeyEvent::Type type, quint16 keyCode, quint64 timestamp) const;

    KeyCodeSet m_down;
    KeyCodeSet m_ownDown;
    quint32 m_keyDowns = 0;
};

} // namespace ondrila
