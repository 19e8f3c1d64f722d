#include "app/input/hotkey_monitor.h"

#include "platform/keys/fake/fake_key_source.h"
#include "tests/app/input/hotkey_event_collector.h"

#include <gtest/gtest.h>

#include <string>

namespace ondrila {
namespace {

using E = HotkeyEvent;
constexpr KeyVerdict pass = KeyVerdict::pass;
constexpr KeyVerdict swallow = KeyVerdict::swallow;

// Key codes.
constexpr quint16 keyA = 0;
constexpr quint16 keyV = 9;
constexpr quint16 keyK = 40;
constexpr quint16 space = 49;
constexpr quint16 escape = 53;
constexpr quint16 leftSuper = 55;
constexpr quint16 leftShift = 56;
constexpr quint16 capsLock = 57;
constexpr quint16 leftCtrl = 59;
constexpr quint16 rightCtrl = 62;
constexpr quint16 fn = 63;
constexpr quint16 f5 = 96;
constexpr quint16 f6 = 97;

ShortcutSet onKey(quint16 keyCode)
{
    return ShortcutSet::fromKey(*TriggerKey::fromKeyCode(keyCode));
}

// Right Ctrl alone and with Shift; Ask on F5, so no shortcut on Right Ctrl takes Space.
ShortcutSet askOnF5()
{
    ShortcutSet set = onKey(rightCtrl);
    set.ask = Shortcut {*TriggerKey::fromKeyCode(f5), Shortcut::Addition::space};
    return set;
}

HotkeyModes sessionActive()
{
    HotkeyModes modes;
    modes.sessionActive = true;
    return modes;
}

HotkeyModes watchingActivity()
{
    HotkeyModes modes;
    modes.watchesActivity = true;
    return modes;
}

HotkeyModes paused()
{
    HotkeyModes modes;
    modes.paused = true;
    return modes;
}

HotkeyModes recording()
{
    HotkeyModes modes;
    modes.recording = true;
    return modes;
}

class HotkeyMonitorFixture {
protected:
    HotkeyMonitorFixture()
        : m_monitor(std::unique_ptr<KeySource>(m_source))
        , m_events(m_monitor.events())
    {
        m_monitor.start();
    }

    void setModes(const HotkeyModes& modes)
    {
        m_monitor.setSessionActive(modes.sessionActive);
        m_monitor.setInteractivePanelOpen(modes.interactivePanelOpen);
        m_monitor.setWatchesActivity(modes.watchesActivity);
        m_monitor.setPaused(modes.paused);
        m_monitor.setRecording(modes.recording);
    }

    FakeKeySource* const m_source = new FakeKeySource;
    HotkeyMonitor m_monitor;
    test::HotkeyEventCollector m_events;
};

// One row: a key change fed to the tap, its verdict and the events it yields.
struct Step {
    enum class Action { press, release, ownPress, click };

    Action action;
    quint16 key;
    quint64 at;
    KeyVerdict verdict;
    std::vector<HotkeyEvent> events;
};

Step press(quint16 key, quint64 at, KeyVerdict verdict, std::vector<HotkeyEvent> events = {})
{
    return {Step::Action::press, key, at, verdict, std::move(events)};
}

Step release(quint16 key, quint64 at, KeyVerdict verdict, std::vector<HotkeyEvent> events = {})
{
    return {Step::Action::release, key, at, verdict, std::move(events)};
}

Step ownPress(quint16 key, quint64 at)
{
    return {Step::Action::ownPress, key, at, pass, {}};
}

// A mouse button or a wheel step; it always reaches the application.
Step click(quint64 at, std::vector<HotkeyEvent> events = {})
{
    return {Step::Action::click, 0, at, pass, std::move(events)};
}

struct Scenario {
    std::string name;
    ShortcutSet shortcuts;
    HotkeyModes modes;
    std::vector<Step> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* os)
{
    *os << scenario.name;
}

class HotkeyMonitorTable : public HotkeyMonitorFixture, public ::testing::TestWithParam<Scenario> {};

TEST_P(HotkeyMonitorTable, SwallowsAndYields)
{
    const Scenario& scenario = GetParam();
    m_monitor.setShortcuts(scenario.shortcuts);
    setModes(scenario.modes);
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const Step& step = scenario.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1) + ": key " + std::to_string(step.key));
        std::optional<KeyVerdict> verdict;
        switch (step.action) {
        case Step::Action::press:
            verdict = m_source->press(step.key, step.at);
            break;
        case Step::Action::release:
            verdict = m_source->release(step.key, step.at);
            break;
        case Step::Action::ownPress:
            verdict = m_source->press(step.key, step.at, true);
            break;
        case Step::Action::click:
            verdict = m_source->click(step.at);
            break;
        }
        EXPECT_EQ(verdict, step.verdict);
        EXPECT_EQ(m_events.take(), step.events);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, HotkeyMonitorTable, ::testing::Values(
    Scenario {"LoneTrigger", onKey(rightCtrl), {}, {
        press(rightCtrl, 100, swallow, {E::triggerDown(rightCtrl, 100, false)}),
        release(rightCtrl, 250, swallow, {E::triggerUp(rightCtrl, 250)}),
    }},
    Scenario {"LoneFnTrigger", onKey(fn), {}, {
        press(fn, 5, swallow, {E::triggerDown(fn, 5, false)}),
        release(fn, 9, swallow, {E::triggerUp(fn, 9)}),
    }},
    Scenario {"TriggerWhileAKeyIsDown", onKey(rightCtrl), {}, {
        press(keyA, 1, pass),
        press(rightCtrl, 2, swallow, {E::triggerDown(rightCtrl, 2, false), E::otherKey()}),
        release(keyA, 3, pass),
        release(rightCtrl, 4, swallow, {E::otherKey(), E::triggerUp(rightCtrl, 4)}),
    }},
    Scenario {"TriggerWhileAnotherModifierIsHeld", onKey(rightCtrl), {}, {
        press(leftSuper, 1, pass),
        press(rightCtrl, 2, swallow, {E::triggerDown(rightCtrl, 2, false), E::otherKey()}),
    }},
    Scenario {"KeyTypedDuringThePress", onKey(rightCtrl), {}, {
        press(rightCtrl, 1, swallow, {E::triggerDown(rightCtrl, 1, false)}),
        press(keyA, 2, pass, {E::otherKey()}),
        release(keyA, 3, pass),
        release(rightCtrl, 4, swallow, {E::otherKey(), E::triggerUp(rightCtrl, 4)}),
    }},
    Scenario {"ClickDuringThePress", onKey(rightCtrl), {}, {
        press(rightCtrl, 1, swallow, {E::triggerDown(rightCtrl, 1, false)}),
        click(2, {E::otherKey()}),
        release(rightCtrl, 3, swallow, {E::otherKey(), E::triggerUp(rightCtrl, 3)}),
    }},
    Scenario {"ClicksOutsideAPress", onKey(rightCtrl), watchingActivity(), {
        click(1),
        press(rightCtrl, 2, swallow, {E::triggerDown(rightCtrl, 2, false)}),
        release(rightCtrl, 3, swallow, {E::triggerUp(rightCtrl, 3)}),
        click(4),
    }},
    Scenario {"FunctionKeyRepeatsAreSwallowedAsTheirOwn", onKey(f5), {}, {
        press(f5, 10, swallow, {E::triggerDown(f5, 10, false)}),
        press(f5, 11, swallow),
        press(f5, 12, swallow),
        release(f5, 13, swallow, {E::triggerUp(f5, 13)}),
    }},
    Scenario {"SecondTriggerDuringThePress", askOnF5(), {}, {
        press(rightCtrl, 1, swallow, {E::triggerDown(rightCtrl, 1, false)}),
        press(f5, 2, swallow, {E::otherKey()}),
        release(f5, 3, swallow),
        release(rightCtrl, 4, swallow, {E::otherKey(), E::triggerUp(rightCtrl, 4)}),
    }},
    Scenario {"SpaceWithASpaceShortcut", onKey(rightCtrl), {}, {
        press(rightCtrl, 1, swallow, {E::triggerDown(rightCtrl, 1, false)}),
        press(space, 2, swallow, {E::space()}),
        press(space, 3, swallow), // repeat
        release(space, 4, swallow),
        release(rightCtrl, 5, swallow, {E::triggerUp(rightCtrl, 5)}),
    }},
    Scenario {"SpaceWithoutASpaceShortcut", askOnF5(), {}, {
        press(rightCtrl, 1, swallow, {E::triggerDown(rightCtrl, 1, false)}),
        press(space, 2, pass, {E::otherKey()}),
        release(space, 3, pass),
        release(rightCtrl, 4, swallow, {E::otherKey(), E::triggerUp(rightCtrl, 4)}),
    }},
    Scenario {"ShiftDuringThePress", onKey(rightCtrl), {}, {
        press(rightCtrl, 1, swallow, {E::triggerDown(rightCtrl, 1, false)}),
        press(leftShift, 2, pass, {E::shift(true)}),
        release(leftShift, 3, pass, {E::shift(false)}),
        release(rightCtrl, 4, swallow, {E::triggerUp(rightCtrl, 4)}),
    }},
    Scenario {"ShiftDownBeforeThePress", onKey(rightCtrl), {}, {
        press(leftShift, 1, pass, {E::shift(true)}),
        press(rightCtrl, 2, swallow, {E::triggerDown(rightCtrl, 2, true)}),
    }},
    Scenario {"EscapeWhileASessionIsActive", onKey(rightCtrl), sessionActive(), {
        press(escape, 1, swallow, {E::escape()}),
        release(escape, 2, swallow),
    }},
    Scenario {"EscapeDuringAPressIsOtherInput", onKey(rightCtrl), sessionActive(), {
        press(rightCtrl, 1, swallow, {E::triggerDown(rightCtrl, 1, false)}),
        press(escape, 2, pass, {E::otherKey()}),
        release(escape, 3, pass),
    }},
    Scenario {"EscapeWithNoSessionWhileWatchingActivity", onKey(rightCtrl), watchingActivity(), {
        press(escape, 1, pass, {E::keyActivity()}),
        release(escape, 2, pass),
    }},
    Scenario {"TypingWithNobodyWatching", onKey(rightCtrl), {}, {
        press(keyA, 1, pass),
        release(keyA, 2, pass),
        press(escape, 3, pass),
    }},
    Scenario {"OwnSyntheticKeysYieldNothing", onKey(rightCtrl), watchingActivity(), {
        ownPress(leftCtrl, 1),
        ownPress(keyV, 2),
        release(keyV, 3, pass),
        release(leftCtrl, 4, pass),
        press(rightCtrl, 5, swallow, {E::triggerDown(rightCtrl, 5, false)}),
        ownPress(leftCtrl, 6),
        ownPress(keyV, 7),
        release(keyV, 8, pass),
        release(leftCtrl, 9, pass),
        release(rightCtrl, 10, swallow, {E::triggerUp(rightCtrl, 10)}),
    }},
    Scenario {"PausedPassesEverything", onKey(rightCtrl), paused(), {
        press(rightCtrl, 1, pass),
        click(2),
        press(space, 2, pass),
        release(space, 3, pass),
        release(rightCtrl, 4, pass),
        press(escape, 5, pass),
    }},
    Scenario {"RecordingAKey", onKey(rightCtrl), recording(), {
        press(keyK, 1, swallow, {E::recorded(keyK)}),
        press(keyK, 2, swallow), // repeat
        release(keyK, 3, swallow),
    }},
    Scenario {"RecordingAModifierAlone", onKey(rightCtrl), recording(), {
        press(leftSuper, 1, swallow),
        release(leftSuper, 2, swallow, {E::recorded(leftSuper)}),
    }},
    Scenario {"RecordingAModifierWithAKey", onKey(rightCtrl), recording(), {
        press(leftSuper, 1, swallow),
        press(keyK, 2, swallow, {E::recorded(keyK)}),
        release(keyK, 3, swallow),
        release(leftSuper, 4, swallow),
    }},
    Scenario {"RecordingCapsLock", onKey(rightCtrl), recording(), {
        press(capsLock, 1, swallow, {E::recorded(capsLock)}),
    }},
    Scenario {"RecordingLetsClicksThrough", onKey(rightCtrl), recording(), {
        click(1),
    }},
    Scenario {"RecordingPassesOwnKeys", onKey(rightCtrl), recording(), {
        ownPress(keyV, 1),
        press(escape, 2, swallow, {E::recorded(escape)}),
    }}
), [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });
// clang-format on

class HotkeyMonitorTest : public HotkeyMonitorFixture, public ::testing::Test {};

TEST_F(HotkeyMonitorTest, AKeyReleasedUnseenDoesNotSpoilTheNextPress)
{
    KeyEvent down {KeyEvent::Type::keyDown, keyA, 0, 1, false, false, 1, {}};
    down.keysDown.set(keyA);
    m_source->feed(down); // its release never arrives
    KeyEvent trigger {KeyEvent::Type::flagsChanged, rightCtrl, 0x2000 | TriggerKey::Flags::control, 2, false, false, 1, {}};
    trigger.keysDown.set(rightCtrl);
    EXPECT_EQ(m_source->feed(trigger), swallow);
    EXPECT_EQ(m_events.take(), (std::vector<HotkeyEvent> {E::triggerDown(rightCtrl, 2, false)}));
}

TEST_F(HotkeyMonitorTest, PausingForgetsThePressInProgress)
{
    m_source->press(rightCtrl, 1);
    m_monitor.setPaused(true);
    EXPECT_EQ(m_source->release(rightCtrl, 2), pass);
    m_monitor.setPaused(false);
    m_source->press(rightCtrl, 3);
    EXPECT_EQ(m_events.take(), (std::vector<HotkeyEvent> {E::triggerDown(rightCtrl, 1, false), E::triggerDown(rightCtrl, 3, false)}));
}

TEST_F(HotkeyMonitorTest, AKeyRecordedIsSwallowedUpAfterRecordingEnds)
{
    m_monitor.setShortcuts(onKey(f5));
    m_monitor.setRecording(true);
    EXPECT_EQ(m_source->press(f5, 1), swallow);
    m_monitor.setRecording(false);
    EXPECT_EQ(m_source->release(f5, 2), swallow);
    EXPECT_EQ(m_events.take(), (std::vector<HotkeyEvent> {E::recorded(f5)}));
}

TEST_F(HotkeyMonitorTest, AShortcutChangeAppliesToTheNextKey)
{
    m_monitor.setShortcuts(onKey(f5));
    EXPECT_EQ(m_source->press(rightCtrl, 1), pass);
    EXPECT_EQ(m_source->press(f5, 2), swallow);
    EXPECT_EQ(m_monitor.shortcuts(), onKey(f5));
}

TEST_F(HotkeyMonitorTest, GrabsFollowTheState)
{
    const auto grabs = [](std::vector<quint16> triggers, std::vector<quint16> keys, bool everyKey = false) {
        return KeyGrabs {std::move(triggers), std::move(keys), everyKey};
    };
    EXPECT_EQ(m_source->grabs, grabs({rightCtrl}, {})) << "the default shortcuts";

    m_monitor.setSessionActive(true);
    EXPECT_EQ(m_source->grabs, grabs({rightCtrl}, {escape}));
    m_source->press(rightCtrl, 1);
    EXPECT_EQ(m_source->grabs, grabs({rightCtrl}, {space})) << "Space while a Space shortcut's key is held";
    m_source->release(rightCtrl, 2);
    m_monitor.setSessionActive(false);
    EXPECT_EQ(m_source->grabs, grabs({rightCtrl}, {}));

    m_monitor.setShortcuts(askOnF5());
    m_source->press(rightCtrl, 3);
    EXPECT_EQ(m_source->grabs, grabs({rightCtrl, f5}, {})) << "no Space shortcut on the held key";
    m_source->release(rightCtrl, 4);

    m_monitor.setRecording(true);
    EXPECT_EQ(m_source->grabs, grabs({}, {}, true));
    m_monitor.setRecording(false);
    m_monitor.setPaused(true);
    EXPECT_EQ(m_source->grabs, grabs({}, {})) << "paused";
}

TEST(HotkeyMonitorStartTest, StartsOnlyWhereTheKeyboardCanBeHeard)
{
    auto* source = new FakeKeySource;
    source->available = false;
    HotkeyMonitor monitor {std::unique_ptr<KeySource>(source)};
    EXPECT_FALSE(monitor.start());
    EXPECT_EQ(source->starts, 0);

    source->available = true;
    EXPECT_TRUE(monitor.ensureRunning());
    EXPECT_TRUE(monitor.ensureRunning());
    EXPECT_TRUE(monitor.isRunning());
    EXPECT_EQ(source->starts, 1);
}

TEST(HotkeyMonitorLayoutTest, ChordsWhoseKeyTheLayoutLacksAreUnavailable)
{
    using Chord = ShortcutSet::Chord;
    auto* source = new FakeKeySource;
    HotkeyMonitor monitor {std::unique_ptr<KeySource>(source)};
    int told = 0;
    monitor.setUnavailableChordsHandler([&told] { ++told; });
    ASSERT_TRUE(monitor.start());
    EXPECT_EQ(monitor.unavailableChords(), std::vector<Chord> {});

    struct Row {
        const char* name;
        ShortcutSet shortcuts;
        std::vector<quint16> unplaced;
        std::vector<Chord> unavailable;
    };
    const std::vector<Row> rows {
        {"the Ask key missing", askOnF5(), {f5}, {Chord::ask}},
        {"the key of two chords missing", askOnF5(), {rightCtrl}, {Chord::dictate, Chord::edit}},
        {"every key missing", askOnF5(), {rightCtrl, f5}, {Chord::dictate, Chord::edit, Chord::ask}},
        {"a missing key no shortcut uses", onKey(rightCtrl), {f5}, {}},
        {"all keys back", askOnF5(), {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        monitor.setShortcuts(row.shortcuts);
        const int toldBefore = told;
        source->reportUnplaced(row.unplaced);
        EXPECT_EQ(told, toldBefore + 1);
        EXPECT_EQ(monitor.unavailableChords(), row.unavailable);
    }
}

// A key typed while another program holds the keyboard (an open menu) reaches that program, so
// it is not recorded; once the keyboard is the tap's, the next key is.
TEST(HotkeyMonitorKeyboardWaitTest, RecordingWaitsWhileAnotherProgramHoldsTheKeyboard)
{
    auto* source = new FakeKeySource;
    HotkeyMonitor monitor {std::unique_ptr<KeySource>(source)};
    int told = 0;
    monitor.setKeyboardWaitHandler([&told] { ++told; });
    ASSERT_TRUE(monitor.start());
    test::HotkeyEventCollector events(monitor.events());

    source->setKeyboardHeldElsewhere(true);
    monitor.setRecording(true);
    EXPECT_TRUE(monitor.isWaitingForKeyboard());
    EXPECT_EQ(source->press(f5, 1), pass);
    EXPECT_EQ(source->release(f5, 2), pass);
    source->setKeyboardHeldElsewhere(false);
    EXPECT_FALSE(monitor.isWaitingForKeyboard());
    EXPECT_EQ(source->press(f6, 3), swallow);
    EXPECT_EQ(source->release(f6, 4), swallow);
    EXPECT_EQ(events.take(), (std::vector<HotkeyEvent> {E::recorded(f6)}));

    monitor.setRecording(false);
    EXPECT_FALSE(monitor.isWaitingForKeyboard());
    EXPECT_EQ(told, 3) << "waiting, held, let go";
}

} // namespace
} // namespace ondrila
