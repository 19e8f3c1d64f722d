#pragma once

#include <QString>

namespace ondrila::textUnits {

// The number of user-perceived characters (extended grapheme clusters).
qsizetype characterCount(const QString& text);
// The first `maxCharacters` characters of the text, never splitting one.
QString characterPrefix(const QString& text, qsizetype maxCharacters);
// The longest start of the text of at most `maxUTF16` code units that ends on a character
// boundary.
QString utf16Prefix(const QString& text, qsizetype maxUTF16);

} // namespace ondrila::textUnits
