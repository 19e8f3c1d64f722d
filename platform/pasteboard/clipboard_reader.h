#pragma once

#include "platform/pasteboard/clipboard.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace ondrila {

// Reads a clipboard away from the main thread: an owner that is slow or never answers costs the
// caller nothing but the limit, and the main thread goes on meanwhile.
class ClipboardReader {
public:
    virtual ~ClipboardReader() = default;

    // The contents, empty when nobody owns the clipboard; absent when the owner did not answer
    // within `limit` or offers more than Clipboard::saveLimit bytes in all.
    virtual QCoro::Task<std::optional<ClipboardContents>> save(std::chrono::milliseconds limit) = 0;
    // The plain text; absent when there is none or it did not arrive within `limit`.
    virtual QCoro::Task<std::optional<QString>> text(std::chrono::milliseconds limit) = 0;
};

} // namespace ondrila
