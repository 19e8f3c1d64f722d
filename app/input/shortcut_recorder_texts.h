#pragma once

#include "core/session/shortcut.h"
#include "core/session/fn_gesture_recognizer.h"

#include <optional>

namespace ondrila {

// The words of the shortcut recorder.
struct ShortcutRecorderTexts {
    using Chord = FnGestureRecognizer::Chord;

    // "Dictate", "Edit", "Ask".
    static QString chordTitle(Chord chord);
    // "Right Ctrl is already Dictate's. Pick another key."
    static QString recordedConflict(const Shortcut& shortcut, Chord owner);
    // "Right Ctrl + ⇧ Shift is already Edit's."
    static QString resetConflict(const Shortcut& shortcut, Chord owner);
    // "Press a key…"
    static QString pressAKey();
    // "Waiting for the keyboard…": another program holds it, so no key is recorded yet.
    static QString waitingForKeyboard();
    static QString cancel(); // "Cancel"
    static QString change(); // "Change"
    static QString reset(); // "Reset"
    // What else the desktop may do with the shortcut's key: "Right Alt also types characters on
    // many keyboard layouts." for Right Alt, "Super on its own may also open your desktop's
    // overview." for either Super key; none for other keys.
    static std::optional<QString> keyCaveat(const Shortcut& shortcut);
};

} // namespace ondrila
