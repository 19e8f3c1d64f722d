#include "core/session/trigger_press_guard.h"

namespace ondrila {

void TriggerPressGuard::begin(bool otherModifiersHeld, int heldKeys, quint32 keyDowns)
{
    active = true;
    foreign = otherModifiersHeld || heldKeys > 0;
    startCount = keyDowns;
    ownKeyDowns = 0;
}

void TriggerPressGuard::noteForeign()
{
    if (active)
        foreign = true;
}

void TriggerPressGuard::noteOwnKeyDown()
{
    if (active)
        ++ownKeyDowns; // wraps at 2^32 like the counter
}

bool TriggerPressGuard::end(quint32 keyDowns)
{
    const bool wasActive = active;
    active = false;
    if (!wasActive)
        return false;
    if (foreign)
        return true;
    const quint32 counted = keyDowns - startCount; // modulo 2^32
    return ownKeyDowns < counted;
}

} // namespace ondrila
