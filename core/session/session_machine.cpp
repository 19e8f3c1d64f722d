#include "core/session/session_machine.h"

#include <ostream>

namespace ondrila {
namespace {

using Output = FnGestureRecognizer::Output;
using State = SessionMachine::State;
using Event = SessionMachine::Event;
using Effect = SessionMachine::Effect;

} // namespace

std::vector<Effect> SessionMachine::handle(const Event& event)
{
    if (releaseOwed && event.kind == Event::Case::gesture) {
        releaseOwed = false;
        if (event.output.kind != Output::Case::pressBegan)
            return {};
    }
    return transition(event);
}

std::vector<Effect> SessionMachine::transition(const Event& event)
{
    const bool isGesture = event.kind == Event::Case::gesture;
    const bool pressBegan = isGesture && event.output.kind == Output::Case::pressBegan;
    const bool pressCompleted = isGesture && event.output.kind == Output::Case::pressed;
    const bool pressCancelled = isGesture && event.output.kind == Output::Case::cancelled;

    switch (state.kind) {
    case State::Case::idle:
        if (pressBegan) {
            state = State::pressed();
            return {Effect::startCapture()};
        }
        if (event.kind == Event::Case::panelOpened)
            state = State::panel(event.chord);
        return {};

    case State::Case::pressed:
        if (pressCompleted && event.output.chord == Chord::edit) {
            state = State::panel(Chord::edit);
            return {Effect::discardCapture(), Effect::openQuickActions()};
        }
        if (pressCompleted) {
            state = State::recording(event.output.chord);
            return {Effect::beginRecording(event.output.chord)};
        }
        if (pressCancelled || event.kind == Event::Case::escape) {
            state = State::idle();
            return {Effect::discardCapture()};
        }
        return {};

    case State::Case::recording: {
        const Chord recorded = state.chord;
        if (pressBegan || pressCompleted || event.kind == Event::Case::timeLimit) {
            state = State::processing(recorded);
            if (pressBegan)
                releaseOwed = true;
            return {Effect::finishRecording(recorded)};
        }
        if (event.kind == Event::Case::escape) {
            state = State::idle();
            return {Effect::cancel()};
        }
        return {};
    }

    case State::Case::processing:
        if (event.kind == Event::Case::finished) {
            state = State::idle();
            return {};
        }
        if (event.kind == Event::Case::escape) {
            state = State::idle();
            return {Effect::cancel()};
        }
        if (event.kind == Event::Case::panelOpened)
            state = State::panel(event.chord);
        return {};

    case State::Case::panel:
        switch (event.kind) {
        case Event::Case::panelOpened:
            state = State::panel(event.chord);
            return {};
        case Event::Case::panelClosed:
            state = State::idle();
            return {};
        case Event::Case::panelSubmitted:
            state = State::processing(state.chord);
            return {};
        case Event::Case::escape:
            state = State::idle();
            return {Effect::closePanel()};
        case Event::Case::gesture:
            if (pressCompleted) {
                state = State::idle();
                return {Effect::closePanel()};
            }
            return {};
        case Event::Case::timeLimit:
        case Event::Case::finished:
            return {};
        }
        return {};
    }
    return {};
}

void PrintTo(const State& state, std::ostream* os)
{
    switch (state.kind) {
    case State::Case::recording:
        *os << "recording(";
        break;
    case State::Case::processing:
        *os << "processing(";
        break;
    case State::Case::panel:
        *os << "panel(";
        break;
    case State::Case::idle:
        *os << "idle";
        return;
    case State::Case::pressed:
        *os << "pressed";
        return;
    }
    PrintTo(state.chord, os);
    *os << ')';
}

void PrintTo(const Event& event, std::ostream* os)
{
    switch (event.kind) {
    case Event::Case::gesture:
        *os << "gesture(";
        PrintTo(event.output, os);
        *os << ')';
        return;
    case Event::Case::panelOpened:
        *os << "panelOpened(";
        PrintTo(event.chord, os);
        *os << ')';
        return;
    case Event::Case::escape:
        *os << "escape";
        return;
    case Event::Case::timeLimit:
        *os << "timeLimit";
        return;
    case Event::Case::finished:
        *os << "finished";
        return;
    case Event::Case::panelClosed:
        *os << "panelClosed";
        return;
    case Event::Case::panelSubmitted:
        *os << "panelSubmitted";
        return;
    }
}

void PrintTo(const Effect& effect, std::ostream* os)
{
    switch (effect.kind) {
    case Effect::Case::beginRecording:
        *os << "beginRecording(";
        break;
    case Effect::Case::finishRecording:
        *os << "finishRecording(";
        break;
    case Effect::Case::startCapture:
        *os << "startCapture";
        return;
    case Effect::Case::discardCapture:
        *os << "discardCapture";
        return;
    case Effect::Case::cancel:
        *os << "cancel";
        return;
    case Effect::Case::openQuickActions:
        *os << "openQuickActions";
        return;
    case Effect::Case::closePanel:
        *os << "closePanel";
        return;
    }
    PrintTo(effect.chord, os);
    *os << ')';
}

} // namespace ondrila
