#pragma once

#include "platform/pasteboard/clipboard.h"

#include <optional>

namespace ondrila {

// Whether a read of the text a paste put on a clipboard is the paste target fetching it: a read
// of the text by the target's process, or by a process that cannot be known (nor the target's).
// A read by another process, a clipboard manager's above all, never is; nor is a read of the
// markers or the hint that tell managers to skip the text.
bool isTargetFetch(const ClipboardRead& read, std::optional<qint64> targetPid);

// Whether a read of anything of what a paste put on a clipboard (its list of formats included)
// may be the paste target's: by the target's process, or by a process that cannot be known (nor
// the target's).
bool isTargetRead(const ClipboardRead& read, std::optional<qint64> targetPid);

} // namespace ondrila
