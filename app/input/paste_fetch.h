#pragma once

#include "platform/pasteboard/clipboard.h"

#include <chrono>
#include <optional>

namespace ondrila {

// When the user's contents come back after a paste: once the target has fetched the text
// `fetches` times and then asked for nothing of it for `quiet`.
struct PasteRestore {
    std::chrono::milliseconds quiet;
    int fetches = 1;
};

// Whether a read of the text a paste put on a clipboard is the paste target fetching it: a read
// of the text by the target's process, or by anyone when the target's process is not known. A read
// by another process, a clipboard manager's above all, never is, nor one whose process cannot be
// told; nor is a read of the markers or the hint that tell managers to skip the text.
bool isTargetFetch(const ClipboardRead& read, std::optional<qint64> targetPid);

// Whether a read of anything of what a paste put on a clipboard (its list of formats included)
// is the paste target's: by the target's process, or by anyone when the target's process is not
// known.
bool isTargetRead(const ClipboardRead& read, std::optional<qint64> targetPid);

} // namespace ondrila
