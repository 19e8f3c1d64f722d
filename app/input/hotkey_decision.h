#pragma once

#include "app/input/hotkey_event.h"
#include "core/session/shortcut_set.h"
#include "core/session/trigger_press_guard.h"
#include "platform/keys/key_source.h"

#include <optional>
#include <set>
#include <vector>

namespace ondrila {

// The flags the rest of the program sets on the keyboard tap.
struct HotkeyModes {
    bool sessionActive = false;
    bool interactivePanelOpen = false;
    bool watchesActivity = false;
    bool paused = false;
    bool recording = false;
    bool keyboardHeld = false; // recording: every key reaches the tap alone
};

// Decides for every key change whether it belongs to a shortcut: whether it reaches the
// application, and which events it yields. Holds the state of the press in progress; one
// thread at a time.
struct HotkeyDecision {
    struct Outcome {
        KeyVerdict verdict = KeyVerdict::pass;
        std::vector<HotkeyEvent> events;
    };

    Outcome handle(const KeyEvent& event, const HotkeyModes& modes, const ShortcutSet& shortcuts);
    // The keys that are to be swallowed in the present state.
    KeyGrabs grabs(const HotkeyModes& modes, const ShortcutSet& shortcuts) const;

    std::optional<TriggerKey> activeKey; // the trigger key held now
    TriggerPressGuard pressGuard;
    std::set<quint16> heldKeys; // other keys pressed and not released
    bool swallowSpaceUp = false;
    bool swallowEscapeUp = false;
    std::optional<quint16> recordingModifier; // recording: the modifier down, not yet released
    bool recordingSawKey = false; // recording: a key went down while that modifier was held
    std::set<quint16> swallowedUps; // keys whose down was swallowed, so is their up

private:
    void handleKeyDown(const KeyEvent& event, const HotkeyModes& modes, const ShortcutSet& shortcuts, Outcome& out);
    void handleKeyUp(const KeyEvent& event, const ShortcutSet& shortcuts, Outcome& out);
    void handleFlagsChanged(const KeyEvent& event, const ShortcutSet& shortcuts, Outcome& out);
    void handleRecording(const KeyEvent& event, Outcome& out);
    void beginTrigger(const TriggerKey& key, const KeyEvent& event, Outcome& out);
    void endTrigger(const TriggerKey& key, const KeyEvent& event, Outcome& out);
};

} // namespace ondrila
