#pragma once

#include "app/input/hotkey_decision.h"
#include "app/input/hotkey_event.h"
#include "core/async/channel.h"
#include "core/session/shortcut_set.h"
#include "platform/keys/key_source.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ondrila {

// The system-wide keyboard tap: sees the shortcuts in every application, swallows their keys
// while they act as shortcuts and reports what it saw, in order, through one stream. One for
// the life of the process.
//
// The key source's thread runs the decisions; the flags are set from any thread with relaxed
// atomic stores; the shortcut set and the unplaced trigger keys sit under one lock, held only to
// copy or replace them.
class HotkeyMonitor final : private KeyEventHandler {
public:
    using Event = HotkeyEvent;

    explicit HotkeyMonitor(std::unique_ptr<KeySource> source);
    ~HotkeyMonitor() override;

    // Unbounded; exactly one consumer. Never finished.
    std::shared_ptr<Channel<Event>> events() const { return m_events; }

    // True when the tap runs on return; fails at once when the session offers no keyboard to
    // listen to (no X11 display, a Wayland session), after a bounded wait otherwise.
    bool start();
    // Starts the tap unless it runs; true when it runs.
    bool ensureRunning();
    bool isRunning() const;

    void setSessionActive(bool active);
    void setInteractivePanelOpen(bool open);
    void setWatchesActivity(bool watches);
    void setPaused(bool paused);
    void setRecording(bool recording);
    // Replaces the whole set; the next key uses it.
    void setShortcuts(const ShortcutSet& shortcuts);
    ShortcutSet shortcuts() const;

    // The chords whose shortcut's key the keyboard layout lacks: nothing is grabbed for them.
    std::vector<ShortcutSet::Chord> unavailableChords() const;
    // Called on the key source's thread when unavailableChords() may have changed. Set before
    // start().
    void setUnavailableChordsHandler(std::function<void()> changed);

    // Recording, while another program holds the keyboard (an open menu): no key is recorded
    // until it lets go.
    bool isWaitingForKeyboard() const;
    // Called on the key source's thread when isWaitingForKeyboard() may have changed. Set before
    // start().
    void setKeyboardWaitHandler(std::function<void()> changed);

private:
    KeyVerdict handleKeyEvent(const KeyEvent& event) override;
    KeyGrabs wantedGrabs() override;
    void triggersUnplaced(const std::vector<quint16>& keyCodes) override;
    void keyboardHoldChanged(KeyboardHold hold) override;
    HotkeyModes modes() const;

    const std::shared_ptr<Channel<Event>> m_events = Channel<Event>::create();
    std::atomic<bool> m_sessionActive {false};
    std::atomic<bool> m_interactivePanelOpen {false};
    std::atomic<bool> m_watchesActivity {false};
    std::atomic<bool> m_paused {false};
    std::atomic<bool> m_recording {false};
    std::atomic<KeyboardHold> m_keyboardHold {KeyboardHold::none};
    mutable std::mutex m_shortcutsMutex;
    ShortcutSet m_shortcuts;
    std::vector<quint16> m_unplacedTriggers; // under m_shortcutsMutex too
    std::function<void()> m_unavailableChordsChanged;
    std::function<void()> m_keyboardWaitChanged;
    HotkeyDecision m_decision; // the key source's thread only
    // Last, so that it stops before anything its thread reads goes away.
    const std::unique_ptr<KeySource> m_source;
};

} // namespace ondrila
