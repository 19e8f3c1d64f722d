#pragma once

#include "core/session/shortcut.h"
#include "ui/design/key_cap.h"
#include "ui/design/key_combo.h"

#include <optional>
#include <vector>

namespace ondrila::test {

// The program's codes of the keys the tests press.
namespace keys {
inline constexpr quint16 letterA = 0;
inline constexpr quint16 escape = 53;
inline constexpr quint16 rightSuper = 54;
inline constexpr quint16 leftSuper = 55;
inline constexpr quint16 leftAlt = 58;
inline constexpr quint16 rightAlt = 61;
inline constexpr quint16 rightCtrl = 62;
inline constexpr quint16 f5 = 96;
inline constexpr quint16 f6 = 97;
} // namespace keys

// The trigger key of the code, alone or with an addition.
inline Shortcut shortcut(quint16 keyCode, std::optional<Shortcut::Addition> with = std::nullopt)
{
    return {*TriggerKey::fromKeyCode(keyCode), with};
}

// The labels of the combo's caps, in order.
inline std::vector<QString> labels(const KeyCombo& combo)
{
    std::vector<QString> found;
    for (const KeyCap* cap : combo.caps())
        found.push_back(cap->data().label);
    return found;
}

} // namespace ondrila::test
