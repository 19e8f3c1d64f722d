#pragma once

#include "core/session/fn_gesture_recognizer.h"
#include "core/session/shortcut.h"

#include <iosfwd>
#include <optional>

namespace ondrila {

// One shortcut per chord. A default-built set is the default set.
struct ShortcutSet {
    using Chord = FnGestureRecognizer::Chord;

    Shortcut dictate = defaultShortcut(Chord::dictate);
    Shortcut edit = defaultShortcut(Chord::edit);
    Shortcut ask = defaultShortcut(Chord::ask);

    // Right Ctrl alone, with Shift, with Space: most PC keyboards never report Fn.
    static const ShortcutSet& defaultSet();
    static Shortcut defaultShortcut(Chord chord);
    // The key alone for Dictate, with Shift for Edit, with Space for Ask.
    static ShortcutSet fromKey(const TriggerKey& key);

    Shortcut& operator[](Chord chord);
    const Shortcut& operator[](Chord chord) const;

    // The chord whose shortcut a completed press on keyCode matches. addition is the chord the
    // recogniser reported, standing for what was seen during the press: dictate for nothing,
    // edit for Shift, ask for Space. Tried in the order dictate, edit, ask; only key codes are
    // compared.
    std::optional<Chord> chord(quint16 keyCode, Chord addition) const;
    bool usesKey(quint16 keyCode) const;
    // A shortcut on this key has the Space addition (Space is then swallowed during its press).
    bool usesSpace(quint16 keyCode) const;
    bool usesFn() const;
    // The chord other than excluding whose shortcut is exactly this key and addition.
    std::optional<Chord> conflictingChord(
        const TriggerKey& key, std::optional<Shortcut::Addition> with, Chord excluding) const;

    bool operator==(const ShortcutSet&) const = default;
};

void PrintTo(const ShortcutSet& set, std::ostream* os);

} // namespace ondrila
