#include "app/input/shortcut_probe.h"

#include "tests/app/input/fake_sleeper.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using E = HotkeyEvent;
using Chord = ShortcutProbe::Chord;

constexpr quint16 rightCtrl = 62;
constexpr quint16 fn = 63;

class ShortcutProbeTest : public ::testing::Test {
protected:
    void feed(std::initializer_list<HotkeyEvent> events)
    {
        for (const HotkeyEvent& event : events)
            m_probe.handle(event);
    }

    test::FakeSleeper m_sleeper;
    ShortcutProbe m_probe {m_sleeper.function()};
};

TEST_F(ShortcutProbeTest, NamesTheCompletedChord)
{
    struct Row {
        const char* name;
        std::vector<HotkeyEvent> events;
        std::set<Chord> pressed;
    };
    const std::vector<Row> rows {
        {"alone", {E::triggerDown(rightCtrl, 1, false), E::triggerUp(rightCtrl, 2)}, {Chord::dictate}},
        {"Shift during the press",
         {E::triggerDown(rightCtrl, 1, false), E::shift(true), E::shift(false), E::triggerUp(rightCtrl, 2)},
         {Chord::edit}},
        {"Shift down before the press", {E::shift(true), E::triggerDown(rightCtrl, 1, true), E::triggerUp(rightCtrl, 2)}, {Chord::edit}},
        {"Shift released before the press",
         {E::shift(true), E::shift(false), E::triggerDown(rightCtrl, 1, false), E::triggerUp(rightCtrl, 2)},
         {Chord::dictate}},
        {"Space", {E::triggerDown(rightCtrl, 1, false), E::space(), E::triggerUp(rightCtrl, 2)}, {Chord::ask}},
        {"Space wins over Shift",
         {E::triggerDown(rightCtrl, 1, false), E::shift(true), E::space(), E::triggerUp(rightCtrl, 2)},
         {Chord::ask}},
        {"a key no shortcut uses", {E::triggerDown(fn, 1, false), E::triggerUp(fn, 2)}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShortcutProbe probe {m_sleeper.function()};
        for (const HotkeyEvent& event : row.events)
            probe.handle(event);
        EXPECT_EQ(probe.pressed(), row.pressed);
        EXPECT_EQ(probe.heldKey(), std::nullopt);
    }
}

TEST_F(ShortcutProbeTest, ShowsTheHeldKeyAndShift)
{
    QSignalSpy heldKeyChanges(&m_probe, &ShortcutProbe::heldKeyChanged);
    feed({E::triggerDown(rightCtrl, 1, true)});
    EXPECT_EQ(m_probe.heldKey(), rightCtrl);
    EXPECT_TRUE(m_probe.shiftHeld());
    feed({E::shift(false), E::otherKey(), E::escape(), E::keyActivity()});
    EXPECT_FALSE(m_probe.shiftHeld());
    EXPECT_EQ(m_probe.heldKey(), rightCtrl);
    feed({E::triggerUp(rightCtrl, 2)});
    EXPECT_EQ(m_probe.heldKey(), std::nullopt);
    EXPECT_EQ(heldKeyChanges.count(), 2);
}

TEST_F(ShortcutProbeTest, SpaceShowsForItsTimeAfterTheLastPress)
{
    feed({E::triggerDown(rightCtrl, 1, false), E::space()});
    EXPECT_TRUE(m_probe.spaceHeld());
    ASSERT_EQ(m_sleeper.sleeps().size(), 1u);
    EXPECT_EQ(m_sleeper.sleeps()[0]->duration, std::chrono::milliseconds(350));

    feed({E::space()}); // a second press starts the time anew
    QCoreApplication::processEvents();
    EXPECT_EQ(m_sleeper.pending(), 1);
    EXPECT_TRUE(m_probe.spaceHeld());

    m_sleeper.elapse();
    EXPECT_FALSE(m_probe.spaceHeld());
    EXPECT_EQ(m_probe.heldKey(), rightCtrl);
}

TEST_F(ShortcutProbeTest, SpaceEndsWithThePress)
{
    feed({E::triggerDown(rightCtrl, 1, false), E::space(), E::triggerUp(rightCtrl, 2)});
    EXPECT_FALSE(m_probe.spaceHeld());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_sleeper.pending(), 0);
}

TEST_F(ShortcutProbeTest, SpaceWithNoTriggerHeldChangesNothing)
{
    QSignalSpy spaceChanges(&m_probe, &ShortcutProbe::spaceHeldChanged);
    feed({E::space(), E::triggerDown(rightCtrl, 1, false), E::triggerUp(rightCtrl, 2)});
    EXPECT_EQ(spaceChanges.count(), 0);
    EXPECT_EQ(m_probe.pressed(), std::set<Chord> {Chord::dictate});
}

TEST_F(ShortcutProbeTest, RecordedKeysGoToTheRecorderWhileOneListens)
{
    feed({E::recorded(40)}); // nobody listens: dropped
    std::vector<quint16> recorded;
    m_probe.setOnRecorded([&recorded](quint16 keyCode) { recorded.push_back(keyCode); });
    feed({E::recorded(55)});
    EXPECT_EQ(recorded, std::vector<quint16> {55});
}

TEST_F(ShortcutProbeTest, CapturesNeverGoBelowZero)
{
    QSignalSpy changes(&m_probe, &ShortcutProbe::capturesChanged);
    m_probe.releaseCapture();
    EXPECT_EQ(m_probe.captures(), 0);
    EXPECT_EQ(changes.count(), 0);
    m_probe.setCaptures(m_probe.captures() + 1);
    m_probe.releaseCapture();
    EXPECT_EQ(m_probe.captures(), 0);
    EXPECT_EQ(changes.count(), 2);
}

} // namespace
} // namespace ondrila
