#pragma once

#include "core/session/fn_gesture_recognizer.h"

#include <QString>

#include <set>

namespace ondrila {

// When a practice page is complete, from what it observed since it appeared: the chords pressed,
// its editor's text and the result cards presented (`presentation`, against `startPresentation`,
// its value when the page appeared).
struct PracticeRules {
    using Chord = FnGestureRecognizer::Chord;

    // A Dictate press and a reply that is not empty.
    static bool dictateDone(const std::set<Chord>& pressed, const QString& reply);
    // An Edit press and a note that is neither empty nor the original.
    static bool editFixed(const std::set<Chord>& pressed, const QString& note);
    // An Edit press, and the note fixed or a card presented.
    static bool editDone(const std::set<Chord>& pressed, const QString& note, int presentation, int startPresentation);
    // An Ask press and a card presented.
    static bool askDone(const std::set<Chord>& pressed, int presentation, int startPresentation);
};

} // namespace ondrila
