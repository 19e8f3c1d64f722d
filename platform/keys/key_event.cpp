#include "platform/keys/key_event.h"

#include <ostream>

namespace ondrila {

void PrintTo(const KeyEvent& event, std::ostream* os)
{
    static const char* const types[] = {"keyDown", "keyUp", "flagsChanged", "pointerButton"};
    *os << types[int(event.type)] << '(' << event.keyCode << ", flags 0x" << std::hex << event.flags
        << std::dec << ", at " << event.timestamp << (event.isRepeat ? ", repeat" : "")
        << (event.isOwn ? ", own" : "") << ", key-downs " << event.keyDownCount << ')';
}

void PrintTo(KeyVerdict verdict, std::ostream* os)
{
    *os << (verdict == KeyVerdict::pass ? "pass" : "swallow");
}

} // namespace ondrila
