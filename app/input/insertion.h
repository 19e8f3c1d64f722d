#pragma once

#include "platform/accessibility/accessible_element.h"

#include <QString>

#include <optional>

namespace ondrila {

enum class InsertMethod { accessibility, paste };

// One insertion that was made, with what it takes to undo it.
struct Insertion {
    qint64 pid = 0;
    std::optional<QString> bundleID;
    std::optional<AccessibleElement> element; // absent for the program's own windows
    InsertMethod method = InsertMethod::accessibility;
    // Where the inserted text lies now, in the element's unit; absent when not confirmed.
    std::optional<TextRange> range;
    QString inserted; // after smart spacing
    QString original; // what it replaced: the selection at the time, or empty
    bool isTerminal = false;

    bool operator==(const Insertion&) const = default;
};

struct InsertOutcome {
    enum class Kind {
        inserted,
        copiedToClipboard, // only put on the clipboard, for the user to paste
        refused,           // a password field: nothing was done
    };

    Kind kind = Kind::refused;
    std::optional<Insertion> insertion; // with `inserted`

    static InsertOutcome made(Insertion insertion) { return {Kind::inserted, std::move(insertion)}; }
    static InsertOutcome copied() { return {Kind::copiedToClipboard, std::nullopt}; }
    static InsertOutcome refusal() { return {Kind::refused, std::nullopt}; }
};

} // namespace ondrila
