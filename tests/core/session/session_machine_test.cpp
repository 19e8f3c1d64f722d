#include "core/session/session_machine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrila {
namespace {

using Chord = FnGestureRecognizer::Chord;
using Output = FnGestureRecognizer::Output;
using State = SessionMachine::State;
using Event = SessionMachine::Event;
using Effect = SessionMachine::Effect;

constexpr Chord dictate = Chord::dictate;
constexpr Chord edit = Chord::edit;
constexpr Chord ask = Chord::ask;

Event pressBegan() { return Event::gesture(Output::pressBegan()); }
Event pressed(Chord chord) { return Event::gesture(Output::pressed(chord)); }
Event cancelled() { return Event::gesture(Output::cancelled()); }

struct Row {
    State from;
    Event event;
    State to;
    std::vector<Effect> effects;
    bool releaseOwed = false;
};

// Every pair that moves the machine.
std::vector<Row> transitions()
{
    std::vector<Row> rows = {
        {State::idle(), pressBegan(), State::pressed(), {Effect::startCapture()}},
        {State::pressed(), pressed(edit), State::panel(edit), {Effect::discardCapture(), Effect::openQuickActions()}},
        {State::pressed(), pressed(dictate), State::recording(dictate), {Effect::beginRecording(dictate)}},
        {State::pressed(), pressed(ask), State::recording(ask), {Effect::beginRecording(ask)}},
        {State::pressed(), cancelled(), State::idle(), {Effect::discardCapture()}},
        {State::pressed(), Event::escape(), State::idle(), {Effect::discardCapture()}},
    };
    for (const Chord x : allChords)
        rows.push_back({State::idle(), Event::panelOpened(x), State::panel(x), {}});
    for (const Chord c : {dictate, ask}) {
        rows.push_back({State::recording(c), pressBegan(), State::processing(c), {Effect::finishRecording(c)}, true});
        for (const Chord any : allChords)
            rows.push_back({State::recording(c), pressed(any), State::processing(c), {Effect::finishRecording(c)}});
        rows.push_back({State::recording(c), Event::timeLimit(), State::processing(c), {Effect::finishRecording(c)}});
        rows.push_back({State::recording(c), Event::escape(), State::idle(), {Effect::cancel()}});
    }
    for (const Chord c : allChords) {
        rows.push_back({State::processing(c), Event::finished(), State::idle(), {}});
        rows.push_back({State::processing(c), Event::escape(), State::idle(), {Effect::cancel()}});
        for (const Chord x : allChords) {
            rows.push_back({State::processing(c), Event::panelOpened(x), State::panel(x), {}});
            rows.push_back({State::panel(c), Event::panelOpened(x), State::panel(x), {}});
        }
        rows.push_back({State::panel(c), Event::panelClosed(), State::idle(), {}});
        rows.push_back({State::panel(c), Event::panelSubmitted(), State::processing(c), {}});
        rows.push_back({State::panel(c), Event::escape(), State::idle(), {Effect::closePanel()}});
        for (const Chord any : allChords)
            rows.push_back({State::panel(c), pressed(any), State::idle(), {Effect::closePanel()}});
    }
    return rows;
}

// Every pair that changes nothing.
std::vector<Row> unchanged()
{
    std::vector<Row> rows;
    const auto ignore = [&rows](State state, std::vector<Event> events) {
        for (const Event& event : events)
            rows.push_back({state, event, state, {}});
    };
    const auto panelOpenedAny = std::vector<Event> {
        Event::panelOpened(dictate), Event::panelOpened(edit), Event::panelOpened(ask)};
    const auto pressedAny = std::vector<Event> {pressed(dictate), pressed(edit), pressed(ask)};

    ignore(State::idle(), pressedAny);
    ignore(State::idle(), {cancelled(), Event::escape(), Event::timeLimit(), Event::finished(),
                              Event::panelClosed(), Event::panelSubmitted()});
    ignore(State::pressed(), {pressBegan(), Event::timeLimit(), Event::finished(), Event::panelClosed(),
                                 Event::panelSubmitted()});
    ignore(State::pressed(), panelOpenedAny);
    for (const Chord c : {dictate, ask}) {
        ignore(State::recording(c), {cancelled(), Event::finished(), Event::panelClosed(), Event::panelSubmitted()});
        ignore(State::recording(c), panelOpenedAny);
    }
    for (const Chord c : allChords) {
        ignore(State::processing(c), {pressBegan(), cancelled(), Event::timeLimit(), Event::panelClosed(),
                                         Event::panelSubmitted()});
        ignore(State::processing(c), pressedAny);
        ignore(State::panel(c), {pressBegan(), cancelled(), Event::timeLimit(), Event::finished()});
    }
    return rows;
}

std::vector<State> allStates()
{
    std::vector<State> states = {State::idle(), State::pressed(), State::recording(dictate), State::recording(ask)};
    for (const Chord c : allChords) {
        states.push_back(State::processing(c));
        states.push_back(State::panel(c));
    }
    return states;
}

std::vector<Event> allEvents()
{
    std::vector<Event> events = {pressBegan(), cancelled(), Event::escape(), Event::timeLimit(),
                                 Event::finished(), Event::panelClosed(), Event::panelSubmitted()};
    for (const Chord c : allChords) {
        events.push_back(pressed(c));
        events.push_back(Event::panelOpened(c));
    }
    return events;
}

TEST(SessionMachineTest, TransitionTable)
{
    std::vector<Row> rows = transitions();
    const std::vector<Row> ignored = unchanged();
    rows.insert(rows.end(), ignored.begin(), ignored.end());

    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.from) + " + " + testing::PrintToString(row.event));
        SessionMachine machine;
        machine.state = row.from;
        EXPECT_EQ(machine.handle(row.event), row.effects);
        EXPECT_EQ(machine.state, row.to);
        EXPECT_EQ(machine.releaseOwed, row.releaseOwed);
    }
}

// The two lists above name each pair of state and event exactly once.
TEST(SessionMachineTest, TransitionTableCoversEveryPairOnce)
{
    std::vector<Row> rows = transitions();
    const std::vector<Row> ignored = unchanged();
    rows.insert(rows.end(), ignored.begin(), ignored.end());

    for (const State& state : allStates()) {
        for (const Event& event : allEvents()) {
            const auto matches = std::count_if(rows.begin(), rows.end(), [&](const Row& row) {
                return row.from == state && row.event == event;
            });
            EXPECT_EQ(matches, 1) << testing::PrintToString(state) << " + " << testing::PrintToString(event);
        }
    }
    EXPECT_EQ(rows.size(), allStates().size() * allEvents().size());
}

// Starting with a release owed: every gesture but pressBegan is swallowed and clears it; other
// events act as usual and leave it set.
TEST(SessionMachineTest, OwedRelease)
{
    const std::vector<Row> rows = {
        {State::processing(dictate), pressed(ask), State::processing(dictate), {}, false},
        {State::processing(dictate), cancelled(), State::processing(dictate), {}, false},
        {State::idle(), pressed(dictate), State::idle(), {}, false},
        {State::pressed(), pressed(edit), State::pressed(), {}, false},
        {State::panel(ask), pressed(dictate), State::panel(ask), {}, false},
        {State::idle(), pressBegan(), State::pressed(), {Effect::startCapture()}, false},
        {State::recording(ask), pressBegan(), State::processing(ask), {Effect::finishRecording(ask)}, true},
        {State::processing(dictate), Event::finished(), State::idle(), {}, true},
        {State::processing(dictate), Event::escape(), State::idle(), {Effect::cancel()}, true},
        {State::idle(), Event::panelOpened(ask), State::panel(ask), {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.from) + " + " + testing::PrintToString(row.event));
        SessionMachine machine;
        machine.state = row.from;
        machine.releaseOwed = true;
        EXPECT_EQ(machine.handle(row.event), row.effects);
        EXPECT_EQ(machine.state, row.to);
        EXPECT_EQ(machine.releaseOwed, row.releaseOwed);
    }
}

struct MachineStep {
    Event event;
    std::vector<Effect> effects;
    State state;
    bool releaseOwed = false;
};

void runSteps(const std::vector<MachineStep>& steps)
{
    SessionMachine machine;
    for (const MachineStep& step : steps) {
        SCOPED_TRACE(testing::PrintToString(step.event));
        EXPECT_EQ(machine.handle(step.event), step.effects);
        EXPECT_EQ(machine.state, step.state);
        EXPECT_EQ(machine.releaseOwed, step.releaseOwed);
    }
}

TEST(SessionMachineTest, DictationStoppedByTheNextPress)
{
    runSteps({
        {pressBegan(), {Effect::startCapture()}, State::pressed()},
        {pressed(dictate), {Effect::beginRecording(dictate)}, State::recording(dictate)},
        {pressBegan(), {Effect::finishRecording(dictate)}, State::processing(dictate), true},
        {pressed(ask), {}, State::processing(dictate)},
        {Event::finished(), {}, State::idle()},
    });
}

TEST(SessionMachineTest, SessionFinishingBeforeTheStoppingKeyIsReleased)
{
    runSteps({
        {pressBegan(), {Effect::startCapture()}, State::pressed()},
        {pressed(ask), {Effect::beginRecording(ask)}, State::recording(ask)},
        {pressBegan(), {Effect::finishRecording(ask)}, State::processing(ask), true},
        {Event::finished(), {}, State::idle(), true},
        {pressed(dictate), {}, State::idle()},
        {pressBegan(), {Effect::startCapture()}, State::pressed()},
    });
}

} // namespace
} // namespace ondrila
