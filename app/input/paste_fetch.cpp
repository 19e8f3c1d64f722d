#include "app/input/paste_fetch.h"

namespace ondrila {

bool isTargetFetch(const ClipboardRead& read, std::optional<qint64> targetPid)
{
    return read.format == Clipboard::textFormat && isTargetRead(read, targetPid);
}

bool isTargetRead(const ClipboardRead& read, std::optional<qint64> targetPid)
{
    return !targetPid || read.requestorPid == targetPid;
}

} // namespace ondrila
