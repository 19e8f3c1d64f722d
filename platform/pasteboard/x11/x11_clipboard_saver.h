#pragma once

#include "core/async/serial_worker.h"
#include "platform/pasteboard/clipboard.h"
#include "platform/pasteboard/x11/x11_selection_reader.h"

#include <chrono>
#include <optional>

namespace ondrila {

// Saves CLIPBOARD on a worker thread of its own, over its own X connection: an owner that is slow
// or never answers costs the caller nothing but the limit, and the main thread goes on meanwhile.
// The MIME targets are kept (UTF8_STRING as text/plain when the owner offers no text/plain).
class X11ClipboardSaver {
public:
    X11ClipboardSaver();

    // The contents, empty when nobody owns the clipboard; absent when the owner did not answer
    // within `limit` or offers more than Clipboard::saveLimit bytes in all.
    QCoro::Task<std::optional<ClipboardContents>> save(std::chrono::milliseconds limit);

private:
    SerialWorker m_worker;
    X11SelectionReader m_reader; // used on the worker only
};

} // namespace ondrila
