#pragma once

#include <QString>

namespace ondrila {

// The avatar's placeholder: the first grapheme of each of the first two pieces of the label,
// split at spaces, "@" and ".", upper-cased ("Ada Lovelace" → "AL", "ada@x.org" → "AX").
QString accountInitials(const QString& label);

} // namespace ondrila
