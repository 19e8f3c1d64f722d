#include "app/onboarding/held_keys.h"

#include "app/input/shortcut_probe.h"

namespace ondrila {

HeldKeys HeldKeys::of(const ShortcutProbe& probe)
{
    return {probe.heldKey(), probe.shiftHeld(), probe.spaceHeld()};
}

} // namespace ondrila
