#pragma once

#include <QtGlobal>

#include <bitset>
#include <iosfwd>

namespace ondrila {

// Key codes are the program's own (core/session/trigger_key.h); keys with no code of their own
// get one at or above KeyCodeMap::unmappedBase, below keyCodeLimit.
inline constexpr std::size_t keyCodeLimit = 512;
using KeyCodeSet = std::bitset<keyCodeLimit>;

// One change of one key, in the program's key codes and flag word.
struct KeyEvent {
    enum class Type {
        keyDown,
        keyUp,
        flagsChanged, // a modifier key (Shift, Ctrl, Alt, Super, Fn, Caps Lock) went down or up
        pointerButton, // a mouse button went down or the wheel turned a step; keyCode 0
    };

    Type type = Type::keyDown;
    quint16 keyCode = 0;
    quint64 flags = 0; // the modifier keys held after this change
    quint64 timestamp = 0; // nanoseconds of the monotonic clock
    bool isRepeat = false; // keyDown only: the key was down already
    bool isOwn = false; // the program's own synthetic key
    quint32 keyDownCount = 0; // key-downs of the user's keys so far, this one included
    KeyCodeSet keysDown; // the user's keys physically down after this change

    bool operator==(const KeyEvent&) const = default;
};

enum class KeyVerdict { pass, swallow };

void PrintTo(const KeyEvent& event, std::ostream* os);
void PrintTo(KeyVerdict verdict, std::ostream* os);

} // namespace ondrila
