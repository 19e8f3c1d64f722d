#include "app/input/paste_fetch.h"

namespace ondrila {

bool isTargetFetch(const ClipboardRead& read, std::optional<qint64> targetPid)
{
    if (read.format != Clipboard::textFormat)
        return false;
    return !read.requestorPid || !targetPid || read.requestorPid == targetPid;
}

} // namespace ondrila
