#pragma once

#include "core/session/trigger_key.h"

#include <QStringList>
#include <QStringView>

#include <iosfwd>
#include <optional>

namespace ondrila {

// A trigger key, alone or with Shift held or Space pressed during the press.
struct Shortcut {
    enum class Addition { shift, space };

    TriggerKey key;
    std::optional<Addition> with;

    // The stored text form: the key code in decimal, then "+shift" or "+space" for an addition
    // ("63", "63+shift", "122+space").
    QString storageValue() const;
    // None unless the text is a trigger key code (decimal digits, leading zeros allowed) with
    // at most one exact addition; empty pieces around a "+" are dropped.
    static std::optional<Shortcut> fromStorageValue(QStringView text);
    // The key's label, then "⇧ Shift" or "Space" for an addition.
    QStringList keyLabels() const;

    bool operator==(const Shortcut&) const = default;
};

void PrintTo(const Shortcut& shortcut, std::ostream* os);

} // namespace ondrila
