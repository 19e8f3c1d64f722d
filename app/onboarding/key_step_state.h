#pragma once

#include "core/session/shortcut_set.h"

#include <set>

namespace ondrila {

// What a shortcut key page shows of its choice, decided from the chord's shortcut now, the
// page's recording and the presses the probe completed.
struct KeyStepState {
    using Chord = FnGestureRecognizer::Chord;

    // The line under the two cards.
    enum class Note {
        none,
        message, // the recorder's conflict or rejection, in amber
        recordingHint, // which keys can be recorded
    };

    // "Custom" is the selected card: the shortcut is not the chord's default, or a key is being
    // recorded.
    bool customSelected = false;
    // The chord's own shortcut was pressed since the page showed or the shortcuts last changed,
    // and no key is being recorded. Continue waits for it.
    bool confirmed = false;
    // The custom card shows the shortcut's keys: it is not the default and nothing is recorded.
    bool showsCustomKeys = false;
    // The custom card says "Waiting for a key…" and the confirm line is gone.
    bool waitingForKey = false;
    Note note = Note::none;

    static KeyStepState make(Chord action, const Shortcut& shortcut, bool isRecording, bool hasMessage,
                             const std::set<Chord>& pressed);

    friend bool operator==(const KeyStepState&, const KeyStepState&) = default;
};

} // namespace ondrila
