#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <iosfwd>
#include <optional>

namespace ondrila {

// Turns the activity of a shortcut's trigger key, of Shift, of Space and of other keys into press
// gestures: the press began, the press completed as a chord, or the press was spoiled.
struct FnGestureRecognizer {
    // The three sessions; also the index of a shortcut set.
    enum class Chord { dictate, edit, ask };

    struct Input {
        enum class Case { triggerDown, triggerUp, shift, space, otherKey };

        Case kind = Case::otherKey;
        quint64 at = 0; // triggerDown, triggerUp: event timestamp
        bool down = false; // shift: went down (true) or up (false)

        static Input triggerDown(quint64 at) { return {Case::triggerDown, at, false}; }
        static Input triggerUp(quint64 at) { return {Case::triggerUp, at, false}; }
        static Input shift(bool down) { return {Case::shift, 0, down}; }
        // Space pressed while a trigger key that has a Space shortcut is held.
        static Input space() { return {Case::space, 0, false}; }
        // Key activity that spoils the press.
        static Input otherKey() { return {Case::otherKey, 0, false}; }

        friend bool operator==(const Input& a, const Input& b)
        {
            if (a.kind != b.kind)
                return false;
            switch (a.kind) {
            case Case::triggerDown:
            case Case::triggerUp:
                return a.at == b.at;
            case Case::shift:
                return a.down == b.down;
            case Case::space:
            case Case::otherKey:
                return true;
            }
            return false;
        }
    };

    struct Output {
        enum class Case { pressed, pressBegan, cancelled };

        Case kind = Case::cancelled;
        Chord chord = Chord::dictate; // pressed only

        static Output pressed(Chord chord) { return {Case::pressed, chord}; }
        static Output pressBegan() { return {Case::pressBegan, Chord::dictate}; }
        static Output cancelled() { return {Case::cancelled, Chord::dictate}; }

        friend bool operator==(const Output& a, const Output& b)
        {
            return a.kind == b.kind && (a.kind != Case::pressed || a.chord == b.chord);
        }
    };

    // At most one gesture per input.
    std::optional<Output> handle(const Input& input);

    std::optional<quint64> downAt; // key-down of the press in progress
    bool shiftDown = false; // tracked also between presses
    bool shiftDuringPress = false;
    bool spacePressed = false;
    bool cancelled = false; // the press was spoiled and already reported

    bool operator==(const FnGestureRecognizer&) const = default;
};

inline constexpr std::array<FnGestureRecognizer::Chord, 3> allChords {
    FnGestureRecognizer::Chord::dictate, FnGestureRecognizer::Chord::edit, FnGestureRecognizer::Chord::ask};

// "dictate", "edit" or "ask".
QString chordName(FnGestureRecognizer::Chord chord);

void PrintTo(FnGestureRecognizer::Chord chord, std::ostream* os);
void PrintTo(const FnGestureRecognizer::Input& input, std::ostream* os);
void PrintTo(const FnGestureRecognizer::Output& output, std::ostream* os);

} // namespace ondrila
