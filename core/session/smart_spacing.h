#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// Whether inserted text needs one leading space to separate it from the character before the
// insertion point.
struct SmartSpacing {
    SmartSpacing() = delete;

    // The text, with one space in front when the character before (one grapheme cluster; none
    // at the start of a text or when it cannot be read) and the text's first character would
    // otherwise run together. No space after white space or an opening bracket, quote or dash,
    // before white space or closing punctuation, nor next to CJK text.
    static QString apply(const QString& text, std::optional<QString> before);
};

} // namespace ondrila
