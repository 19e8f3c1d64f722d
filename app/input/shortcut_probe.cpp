#include "app/input/shortcut_probe.h"

#include <QPointer>

namespace ondrila {
ShortcutProbe::ShortcutProbe(SleepFunction sleep, QObject* parent)
    : QObject(parent)
    , m_sleep(std::move(sleep))
{
}

ShortcutProbe::~ShortcutProbe()
{
    m_spaceRelease.cancel();
}

void ShortcutProbe::handle(const HotkeyEvent& event)
{
    using Case = HotkeyEvent::Case;
    switch (event.kind) {
    case Case::triggerDown:
        setHeldKey(event.key);
        setShiftHeld(event.shiftHeld);
        m_shiftDuringPress = event.shiftHeld;
        m_spaceDuringPress = false;
        return;
    case Case::triggerUp: {
        // Space wins over Shift.
        const Chord addition = m_spaceDuringPress ? Chord::ask : m_shiftDuringPress ? Chord::edit : Chord::dictate;
        if (const std::optional<Chord> chord = m_shortcuts.chord(event.key, addition)) {
            m_pressed.insert(*chord);
            Q_EMIT pressedChanged();
        }
        setHeldKey(std::nullopt);
        m_spaceRelease.cancel();
        setSpaceHeld(false);
        return;
    }
    case Case::shift:
        setShiftHeld(event.shiftHeld);
        if (event.shiftHeld && m_heldKey)
            m_shiftDuringPress = true;
        return;
    case Case::recorded:
        if (m_onRecorded)
            m_onRecorded(event.key);
        return;
    case Case::space:
        if (m_heldKey)
            showSpace();
        return;
    case Case::otherKey:
    case Case::escape:
    case Case::keyActivity:
        return;
    }
}

void ShortcutProbe::showSpace()
{
    setSpaceHeld(true);
    m_spaceDuringPress = true;
    m_spaceRelease.cancel();
    m_spaceRelease.start([this](std::stop_token stop) {
        return releaseSpaceLater(QPointer(this), m_sleep, std::move(stop));
    });
}

QCoro::Task<> ShortcutProbe::releaseSpaceLater(QPointer<ShortcutProbe> probe, SleepFunction sleep,
                                               std::stop_token stop)
{
    const bool slept = co_await sleep(spaceDisplayTime, stop);
    if (!slept || stop.stop_requested() || !probe)
        co_return;
    probe->setSpaceHeld(false);
}

void ShortcutProbe::setPressed(const std::set<Chord>& pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    Q_EMIT pressedChanged();
}

void ShortcutProbe::setCaptures(int captures)
{
    if (captures == m_captures)
        return;
    m_captures = captures;
    Q_EMIT capturesChanged();
}

void ShortcutProbe::releaseCapture()
{
    setCaptures(std::max(0, m_captures - 1));
}

void ShortcutProbe::setHeldKey(std::optional<quint16> key)
{
    if (key == m_heldKey)
        return;
    m_heldKey = key;
    Q_EMIT heldKeyChanged();
}

void ShortcutProbe::setShiftHeld(bool held)
{
    if (held == m_shiftHeld)
        return;
    m_shiftHeld = held;
    Q_EMIT shiftHeldChanged();
}

void ShortcutProbe::setSpaceHeld(bool held)
{
    if (held == m_spaceHeld)
        return;
    m_spaceHeld = held;
    Q_EMIT spaceHeldChanged();
}

} // namespace ondrila
