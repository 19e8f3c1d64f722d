#pragma once

#include "platform/keys/key_event.h"

#include <iosfwd>
#include <vector>

namespace ondrila {

// The keys a key source keeps from the other applications right now.
struct KeyGrabs {
    // Swallowed down and up. While one of them is held, every other key waits for the handler's
    // verdict: a swallowed key stays swallowed, a passed key reaches the application with the
    // rest of the press.
    std::vector<quint16> triggers;
    // Swallowed from the press to the release (Space, Escape).
    std::vector<quint16> keys;
    // Every key (recording a shortcut).
    bool everyKey = false;

    bool operator==(const KeyGrabs&) const = default;
};

void PrintTo(const KeyGrabs& grabs, std::ostream* os);

// How a key source holds the keyboard for a handler that wants every key.
enum class KeyboardHold {
    none, // the handler does not want every key
    held, // the keyboard is the source's: every key reaches the handler alone
    waiting, // another program holds the keyboard (an open menu): tried again until it lets go
};

// Receives a key source's events. Its functions run on the key source's thread.
class KeyEventHandler {
public:
    virtual ~KeyEventHandler() = default;

    // One key change; the verdict says whether it should reach the application.
    virtual KeyVerdict handleKeyEvent(const KeyEvent& event) = 0;
    // The keys to swallow from now on; asked after every event and on updateGrabs().
    virtual KeyGrabs wantedGrabs() = 0;
    // The wanted trigger keys the keyboard layout has no key for, ascending: nothing is grabbed
    // for them. Told when they change, the layout's or the wanted grabs' change.
    virtual void triggersUnplaced(const std::vector<quint16>& keyCodes) = 0;
    // Told when the hold of the keyboard changes.
    virtual void keyboardHoldChanged(KeyboardHold hold) = 0;
};

// Sees every key of the session, system-wide, and swallows the keys its handler wants.
class KeySource {
public:
    virtual ~KeySource() = default;

    // Whether the session lets this source see the keyboard at all.
    virtual bool isAvailable() const = 0;
    // Starts delivering events to the handler on the source's own thread; waits a bounded time
    // for it. True when the source runs on return; a running source just answers true.
    virtual bool start(KeyEventHandler& handler) = 0;
    virtual bool isRunning() const = 0;
    // Thread-safe: the handler's wanted grabs changed.
    virtual void updateGrabs() = 0;
};

} // namespace ondrila
