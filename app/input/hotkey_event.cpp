#include "app/input/hotkey_event.h"

#include <ostream>

namespace ondrila {

void PrintTo(const HotkeyEvent& event, std::ostream* os)
{
    using Case = HotkeyEvent::Case;
    switch (event.kind) {
    case Case::triggerDown:
        *os << "triggerDown(" << event.key << ", at " << event.at << (event.shiftHeld ? ", shift)" : ")");
        return;
    case Case::triggerUp:
        *os << "triggerUp(" << event.key << ", at " << event.at << ')';
        return;
    case Case::shift:
        *os << "shift(" << (event.shiftHeld ? "true" : "false") << ')';
        return;
    case Case::recorded:
        *os << "recorded(" << event.key << ')';
        return;
    case Case::space:
        *os << "space";
        return;
    case Case::otherKey:
        *os << "otherKey";
        return;
    case Case::escape:
        *os << "escape";
        return;
    case Case::keyActivity:
        *os << "keyActivity";
        return;
    }
}

} // namespace ondrila
