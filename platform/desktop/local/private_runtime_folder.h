#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// The program's folder in the user's runtime directory ($XDG_RUNTIME_DIR/ondrila, else
// <temp>/ondrila-<uid>): created with mode 0700 when missing; none when it is not a real folder
// owned by the user (a link, another owner), or it cannot be made private.
std::optional<QString> privateRuntimeFolder();

} // namespace ondrila
