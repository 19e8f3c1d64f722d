#pragma once

#include "platform/keys/key_source.h"
#include "platform/keys/key_state_tracker.h"

namespace ondrila {

// A key source driven by the test: presses and releases go through the same tracking as the X11
// source's, or whole events are fed as they stand. Runs everything on the caller's thread.
class FakeKeySource : public KeySource {
public:
    bool available = true;
    int starts = 0;
    KeyGrabs grabs; // the handler's wanted grabs after the last event or update
    KeyboardHold hold = KeyboardHold::none; // as last told to the handler

    bool isAvailable() const override { return available; }
    bool start(KeyEventHandler& handler) override
    {
        ++starts;
        if (!available)
            return false;
        m_handler = &handler;
        takeGrabs();
        return true;
    }
    bool isRunning() const override { return m_handler != nullptr; }
    void updateGrabs() override
    {
        if (m_handler)
            takeGrabs();
    }
    // As another program holding the keyboard (an open menu) would make a real source wait.
    void setKeyboardHeldElsewhere(bool elsewhere)
    {
        m_heldElsewhere = elsewhere;
        if (m_handler)
            takeGrabs();
    }

    // None when the change makes no event (a modifier's repeat, Caps Lock's release).
    std::optional<KeyVerdict> press(quint16 keyCode, quint64 at = 0, bool own = false)
    {
        return deliver(m_tracker.press(keyCode, own, at));
    }
    std::optional<KeyVerdict> release(quint16 keyCode, quint64 at = 0)
    {
        return deliver(m_tracker.release(keyCode, at));
    }
    // A mouse button or wheel step.
    KeyVerdict click(quint64 at = 0) { return *deliver(m_tracker.pointerButton(at)); }
    KeyVerdict feed(const KeyEvent& event) { return *deliver(event); }
    // As a layout without these trigger keys would make a real source tell.
    void reportUnplaced(const std::vector<quint16>& keyCodes)
    {
        if (m_handler)
            m_handler->triggersUnplaced(keyCodes);
    }

private:
    std::optional<KeyVerdict> deliver(const std::optional<KeyEvent>& event)
    {
        if (!event || !m_handler)
            return std::nullopt;
        const KeyVerdict verdict = m_handler->handleKeyEvent(*event);
        takeGrabs();
        return verdict;
    }
    void takeGrabs()
    {
        grabs = m_handler->wantedGrabs();
        const KeyboardHold now = !grabs.everyKey ? KeyboardHold::none
            : m_heldElsewhere                    ? KeyboardHold::waiting
                                                 : KeyboardHold::held;
        if (now != hold) {
            hold = now;
            m_handler->keyboardHoldChanged(now);
        }
    }

    KeyEventHandler* m_handler = nullptr;
    bool m_heldElsewhere = false;
    KeyStateTracker m_tracker;
};

} // namespace ondrila
