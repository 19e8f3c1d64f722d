#pragma once

#include <QtGlobal>

#include <optional>

namespace ondrila {

class ShortcutProbe;

// What the shortcut probe sees held now: the trigger key, Shift and Space.
struct HeldKeys {
    std::optional<quint16> key;
    bool shift = false;
    bool space = false;

    static HeldKeys of(const ShortcutProbe& probe);

    friend bool operator==(const HeldKeys&, const HeldKeys&) = default;
};

} // namespace ondrila
