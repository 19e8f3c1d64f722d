#include "app/input/hotkey_monitor.h"

#include <algorithm>

namespace ondrila {

HotkeyMonitor::HotkeyMonitor(std::unique_ptr<KeySource> source)
    : m_source(std::move(source))
{
}

HotkeyMonitor::~HotkeyMonitor() = default;

bool HotkeyMonitor::start()
{
    if (m_source->isRunning())
        return true;
    if (!m_source->isAvailable())
        return false;
    return m_source->start(*this);
}

bool HotkeyMonitor::ensureRunning()
{
    return start();
}

bool HotkeyMonitor::isRunning() const
{
    return m_source->isRunning();
}

void HotkeyMonitor::setSessionActive(bool active)
{
    m_sessionActive.store(active, std::memory_order_relaxed);
    m_source->updateGrabs();
}

void HotkeyMonitor::setInteractivePanelOpen(bool open)
{
    m_interactivePanelOpen.store(open, std::memory_order_relaxed);
    m_source->updateGrabs();
}

void HotkeyMonitor::setWatchesActivity(bool watches)
{
    m_watchesActivity.store(watches, std::memory_order_relaxed);
}

void HotkeyMonitor::setPaused(bool paused)
{
    m_paused.store(paused, std::memory_order_relaxed);
    m_source->updateGrabs();
}

void HotkeyMonitor::setRecording(bool recording)
{
    m_recording.store(recording, std::memory_order_relaxed);
    m_source->updateGrabs();
}

void HotkeyMonitor::setShortcuts(const ShortcutSet& shortcuts)
{
    {
        std::lock_guard lock(m_shortcutsMutex);
        m_shortcuts = shortcuts;
    }
    m_source->updateGrabs();
}

ShortcutSet HotkeyMonitor::shortcuts() const
{
    std::lock_guard lock(m_shortcutsMutex);
    return m_shortcuts;
}

std::vector<ShortcutSet::Chord> HotkeyMonitor::unavailableChords() const
{
    std::lock_guard lock(m_shortcutsMutex);
    std::vector<ShortcutSet::Chord> chords;
    for (const auto chord : allChords) {
        const quint16 keyCode = m_shortcuts[chord].key.keyCode();
        if (std::find(m_unplacedTriggers.begin(), m_unplacedTriggers.end(), keyCode) != m_unplacedTriggers.end())
            chords.push_back(chord);
    }
    return chords;
}

void HotkeyMonitor::setUnavailableChordsHandler(std::function<void()> changed)
{
    m_unavailableChordsChanged = std::move(changed);
}

bool HotkeyMonitor::isWaitingForKeyboard() const
{
    return m_recording.load(std::memory_order_relaxed)
        && m_keyboardHold.load(std::memory_order_relaxed) == KeyboardHold::waiting;
}

void HotkeyMonitor::setKeyboardWaitHandler(std::function<void()> changed)
{
    m_keyboardWaitChanged = std::move(changed);
}

HotkeyModes HotkeyMonitor::modes() const
{
    return HotkeyModes {
        m_sessionActive.load(std::memory_order_relaxed),
        m_interactivePanelOpen.load(std::memory_order_relaxed),
        m_watchesActivity.load(std::memory_order_relaxed),
        m_paused.load(std::memory_order_relaxed),
        m_recording.load(std::memory_order_relaxed),
        m_keyboardHold.load(std::memory_order_relaxed) == KeyboardHold::held,
    };
}

KeyVerdict HotkeyMonitor::handleKeyEvent(const KeyEvent& event)
{
    HotkeyDecision::Outcome outcome = m_decision.handle(event, modes(), shortcuts());
    for (Event& yielded : outcome.events)
        m_events->send(std::move(yielded));
    return outcome.verdict;
}

KeyGrabs HotkeyMonitor::wantedGrabs()
{
    return m_decision.grabs(modes(), shortcuts());
}

void HotkeyMonitor::keyboardHoldChanged(KeyboardHold hold)
{
    m_keyboardHold.store(hold, std::memory_order_relaxed);
    if (m_keyboardWaitChanged)
        m_keyboardWaitChanged();
}

void HotkeyMonitor::triggersUnplaced(const std::vector<quint16>& keyCodes)
{
    {
        std::lock_guard lock(m_shortcutsMutex);
        m_unplacedTriggers = keyCodes;
    }
    if (m_unavailableChordsChanged)
        m_unavailableChordsChanged();
}

} // namespace ondrila
