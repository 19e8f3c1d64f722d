#include "app/input/hotkey_decision.h"

#include <algorithm>

namespace ondrila {
namespace {

constexpr quint16 spaceKeyCode = 49;
constexpr quint16 escapeKeyCode = 53;
constexpr quint16 leftShiftKeyCode = 56;
constexpr quint16 rightShiftKeyCode = 60;

using KindCase = TriggerKey::Kind::Case;

// The trigger key of a key code that a shortcut uses.
std::optional<TriggerKey> triggerFor(quint16 keyCode, const ShortcutSet& shortcuts)
{
    if (!shortcuts.usesKey(keyCode))
        return std::nullopt;
    return TriggerKey::fromKeyCode(keyCode);
}

bool isFunctionKey(const std::optional<TriggerKey>& key)
{
    return key && key->kind().kind == KindCase::function;
}

bool shiftFlag(quint64 flags)
{
    return flags & TriggerKey::Flags::shift;
}

} // namespace

HotkeyDecision::Outcome HotkeyDecision::handle(const KeyEvent& event, const HotkeyModes& modes,
                                               const ShortcutSet& shortcuts)
{
    Outcome out;
    // The program's own synthetic keys pass untouched in every mode.
    if (event.isOwn)
        return out;
    if (modes.recording) {
        // A key that another program holding the keyboard receives is not recorded.
        if (modes.keyboardHeld)
            handleRecording(event, out);
        return out;
    }
    if (modes.paused) {
        activeKey.reset();
        heldKeys.clear();
        return out;
    }
    switch (event.type) {
    case KeyEvent::Type::keyDown:
        handleKeyDown(event, modes, shortcuts, out);
        break;
    case KeyEvent::Type::keyUp:
        handleKeyUp(event, shortcuts, out);
        break;
    case KeyEvent::Type::flagsChanged:
        handleFlagsChanged(event, shortcuts, out);
        break;
    case KeyEvent::Type::pointerButton: // Ctrl+click, Ctrl+wheel: the press is not a shortcut
        if (activeKey) {
            pressGuard.noteForeign();
            out.events.push_back(HotkeyEvent::otherKey());
        }
        break;
    }
    return out;
}

void HotkeyDecision::handleKeyDown(const KeyEvent& event, const HotkeyModes& modes,
                                   const ShortcutSet& shortcuts, Outcome& out)
{
    const quint16 k = event.keyCode;
    const std::optional<TriggerKey> trigger = triggerFor(k, shortcuts);
    if (isFunctionKey(trigger)) {
        out.verdict = KeyVerdict::swallow;
        if (trigger == activeKey || event.isRepeat) {
            pressGuard.noteOwnKeyDown();
        } else if (activeKey) {
            pressGuard.noteForeign();
            out.events.push_back(HotkeyEvent::otherKey());
            swallowedUps.insert(k);
        } else {
            beginTrigger(*trigger, event, out);
        }
        return;
    }

    heldKeys.insert(k);
    if (!activeKey) {
        if (k == escapeKeyCode && (modes.sessionActive || modes.interactivePanelOpen)) {
            swallowEscapeUp = true;
            out.events.push_back(HotkeyEvent::escape());
            out.verdict = KeyVerdict::swallow;
        } else if (modes.watchesActivity) {
            out.events.push_back(HotkeyEvent::keyActivity());
        }
        return;
    }
    if (k == spaceKeyCode && shortcuts.usesSpace(activeKey->keyCode())) {
        swallowSpaceUp = true;
        pressGuard.noteOwnKeyDown();
        if (!event.isRepeat)
            out.events.push_back(HotkeyEvent::space());
        out.verdict = KeyVerdict::swallow;
        return;
    }
    pressGuard.noteForeign();
    out.events.push_back(HotkeyEvent::otherKey());
}

void HotkeyDecision::handleKeyUp(const KeyEvent& event, const ShortcutSet& shortcuts, Outcome& out)
{
    const quint16 k = event.keyCode;
    if (swallowedUps.erase(k)) {
        out.verdict = KeyVerdict::swallow;
        return;
    }
    const std::optional<TriggerKey> trigger = triggerFor(k, shortcuts);
    if (isFunctionKey(trigger)) {
        if (trigger == activeKey)
            endTrigger(*trigger, event, out);
        out.verdict = KeyVerdict::swallow;
        return;
    }
    heldKeys.erase(k);
    if (k == escapeKeyCode && swallowEscapeUp) {
        swallowEscapeUp = false;
        out.verdict = KeyVerdict::swallow;
    } else if (k == spaceKeyCode && swallowSpaceUp) {
        swallowSpaceUp = false;
        out.verdict = KeyVerdict::swallow;
    }
}

void HotkeyDecision::handleFlagsChanged(const KeyEvent& event, const ShortcutSet& shortcuts, Outcome& out)
{
    const quint16 k = event.keyCode;
    const std::optional<TriggerKey> trigger = triggerFor(k, shortcuts);
    if (trigger && !isFunctionKey(trigger)) {
        out.verdict = KeyVerdict::swallow;
        const bool down = trigger->isHeld(event.flags);
        if (!activeKey) {
            if (down)
                beginTrigger(*trigger, event, out);
        } else if (*activeKey == *trigger) {
            if (!down)
                endTrigger(*trigger, event, out);
        } else if (down) {
            pressGuard.noteForeign();
            out.events.push_back(HotkeyEvent::otherKey());
        }
        return;
    }
    if (k == leftShiftKeyCode || k == rightShiftKeyCode) {
        out.events.push_back(HotkeyEvent::shift(shiftFlag(event.flags)));
    } else if (activeKey) {
        pressGuard.noteForeign();
        out.events.push_back(HotkeyEvent::otherKey());
    }
}

void HotkeyDecision::handleRecording(const KeyEvent& event, Outcome& out)
{
    const quint16 k = event.keyCode;
    out.verdict = KeyVerdict::swallow;
    switch (event.type) {
    case KeyEvent::Type::keyDown:
        swallowedUps.insert(k);
        if (!event.isRepeat) {
            recordingSawKey = true;
            out.events.push_back(HotkeyEvent::recorded(k));
        }
        return;
    case KeyEvent::Type::keyUp:
        swallowedUps.erase(k);
        return;
    case KeyEvent::Type::flagsChanged: {
        const std::optional<bool> down = TriggerKey::isDown(k, event.flags);
        if (!down) {
            out.events.push_back(HotkeyEvent::recorded(k));
        } else if (*down) {
            recordingModifier = k;
            recordingSawKey = false;
        } else if (recordingModifier == k) {
            recordingModifier.reset();
            if (!recordingSawKey)
                out.events.push_back(HotkeyEvent::recorded(k)); // pressed and released alone
        }
        return;
    }
    case KeyEvent::Type::pointerButton:
        out.verdict = KeyVerdict::pass;
        return;
    }
}

void HotkeyDecision::beginTrigger(const TriggerKey& key, const KeyEvent& event, Outcome& out)
{
    activeKey = key;
    const bool otherModifiers = key.otherModifiersHeld(event.flags);
    // Only keys still down count: a release missed on the way does not spoil the press.
    std::erase_if(heldKeys, [&event](quint16 held) { return held >= keyCodeLimit || !event.keysDown.test(held); });
    pressGuard.begin(otherModifiers, int(heldKeys.size()), event.keyDownCount);
    out.events.push_back(HotkeyEvent::triggerDown(key.keyCode(), event.timestamp, shiftFlag(event.flags)));
    if (pressGuard.sawForeign())
        out.events.push_back(HotkeyEvent::otherKey());
}

void HotkeyDecision::endTrigger(const TriggerKey& key, const KeyEvent& event, Outcome& out)
{
    activeKey.reset();
    if (pressGuard.end(event.keyDownCount))
        out.events.push_back(HotkeyEvent::otherKey());
    out.events.push_back(HotkeyEvent::triggerUp(key.keyCode(), event.timestamp));
}

KeyGrabs HotkeyDecision::grabs(const HotkeyModes& modes, const ShortcutSet& shortcuts) const
{
    KeyGrabs wanted;
    if (modes.recording) {
        wanted.everyKey = true;
        return wanted;
    }
    if (modes.paused)
        return wanted;
    for (const auto chord : allChords) {
        const quint16 keyCode = shortcuts[chord].key.keyCode();
        if (std::find(wanted.triggers.begin(), wanted.triggers.end(), keyCode) == wanted.triggers.end())
            wanted.triggers.push_back(keyCode);
    }
    std::sort(wanted.triggers.begin(), wanted.triggers.end());
    if (activeKey && shortcuts.usesSpace(activeKey->keyCode()))
        wanted.keys.push_back(spaceKeyCode);
    if (!activeKey && (modes.sessionActive || modes.interactivePanelOpen))
        wanted.keys.push_back(escapeKeyCode);
    return wanted;
}

} // namespace ondrila
