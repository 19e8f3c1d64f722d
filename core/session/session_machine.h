#pragma once

#include "core/session/fn_gesture_recognizer.h"

#include <iosfwd>
#include <vector>

namespace ondrila {

// The transition function of a voice session: takes one event at a time, updates its state and
// returns the effects the caller must perform, in order.
struct SessionMachine {
    using Chord = FnGestureRecognizer::Chord;

    struct State {
        enum class Case { recording, processing, panel, idle, pressed };

        Case kind = Case::idle;
        Chord chord = Chord::dictate; // recording, processing, panel

        // Dictate or Ask is being recorded.
        static State recording(Chord chord) { return {Case::recording, chord}; }
        // The recording or the chosen Quick Action is being worked on.
        static State processing(Chord chord) { return {Case::processing, chord}; }
        // A Quick Actions popover or a result card belongs to the session.
        static State panel(Chord chord) { return {Case::panel, chord}; }
        static State idle() { return {Case::idle, Chord::dictate}; }
        // A trigger key is down and its key-down started the capture.
        static State pressed() { return {Case::pressed, Chord::dictate}; }

        bool hasChord() const
        {
            return kind == Case::recording || kind == Case::processing || kind == Case::panel;
        }

        friend bool operator==(const State& a, const State& b)
        {
            return a.kind == b.kind && (!a.hasChord() || a.chord == b.chord);
        }
    };

    struct Event {
        enum class Case {
            gesture,
            panelOpened,
            escape,
            timeLimit,
            finished,
            panelClosed,
            panelSubmitted,
        };

        Case kind = Case::escape;
        FnGestureRecognizer::Output output; // gesture only
        Chord chord = Chord::dictate; // panelOpened only

        static Event gesture(FnGestureRecognizer::Output output)
        {
            return {Case::gesture, output, Chord::dictate};
        }
        static Event panelOpened(Chord chord) { return {Case::panelOpened, {}, chord}; }
        // Escape, the HUD's cancel control, or the system going to sleep.
        static Event escape() { return {Case::escape, {}, Chord::dictate}; }
        // The recording reached its maximum length, or the HUD's finish control was used.
        static Event timeLimit() { return {Case::timeLimit, {}, Chord::dictate}; }
        // The work of the session is over, with success or failure.
        static Event finished() { return {Case::finished, {}, Chord::dictate}; }
        static Event panelClosed() { return {Case::panelClosed, {}, Chord::dictate}; }
        // A Quick Action was chosen; the popover gives way to processing.
        static Event panelSubmitted() { return {Case::panelSubmitted, {}, Chord::dictate}; }

        friend bool operator==(const Event& a, const Event& b)
        {
            if (a.kind != b.kind)
                return false;
            if (a.kind == Case::gesture)
                return a.output == b.output;
            if (a.kind == Case::panelOpened)
                return a.chord == b.chord;
            return true;
        }
    };

    struct Effect {
        enum class Case {
            beginRecording,
            finishRecording,
            startCapture,
            discardCapture,
            cancel,
            openQuickActions,
            closePanel,
        };

        Case kind = Case::cancel;
        Chord chord = Chord::dictate; // beginRecording, finishRecording

        static Effect beginRecording(Chord chord) { return {Case::beginRecording, chord}; }
        static Effect finishRecording(Chord chord) { return {Case::finishRecording, chord}; }
        // Snapshot the focused element and start audio capture at key-down.
        static Effect startCapture() { return {Case::startCapture, Chord::dictate}; }
        // Stop and drop the capture started at key-down.
        static Effect discardCapture() { return {Case::discardCapture, Chord::dictate}; }
        static Effect cancel() { return {Case::cancel, Chord::dictate}; }
        static Effect openQuickActions() { return {Case::openQuickActions, Chord::dictate}; }
        static Effect closePanel() { return {Case::closePanel, Chord::dictate}; }

        friend bool operator==(const Effect& a, const Effect& b)
        {
            const bool hasChord = a.kind == Case::beginRecording || a.kind == Case::finishRecording;
            return a.kind == b.kind && (!hasChord || a.chord == b.chord);
        }
    };

    // Applies one event; returns zero, one or two effects to perform in this order.
    std::vector<Effect> handle(const Event& event);

    State state;
    // A press stopped a recording at its key-down; the gesture its release (or cancellation)
    // produces is still to come and must not act.
    bool releaseOwed = false;

private:
    std::vector<Effect> transition(const Event& event);
};

void PrintTo(const SessionMachine::State& state, std::ostream* os);
void PrintTo(const SessionMachine::Event& event, std::ostream* os);
void PrintTo(const SessionMachine::Effect& effect, std::ostream* os);

} // namespace ondrila
