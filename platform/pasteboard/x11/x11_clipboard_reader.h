#pragma once

#include "core/async/serial_worker.h"
#include "platform/pasteboard/clipboard_reader.h"
#include "platform/pasteboard/x11/x11_selection_reader.h"

#include <QByteArray>

namespace ondrila {

// Reads an X selection (CLIPBOARD or PRIMARY) on a worker thread of its own, over its own X
// connection. The MIME targets are kept (UTF8_STRING as text/plain when the owner offers no
// text/plain).
class X11ClipboardReader final : public ClipboardReader {
public:
    // `threadName` is the OS name of the worker thread (15 characters at most).
    explicit X11ClipboardReader(QByteArray selection = QByteArrayLiteral("CLIPBOARD"),
                                QByteArray threadName = QByteArrayLiteral("ondrila-clip"));

    QCoro::Task<std::optional<ClipboardContents>> save(std::chrono::milliseconds limit) override;
    QCoro::Task<std::optional<QString>> text(std::chrono::milliseconds limit) override;

private:
    const QByteArray m_selection;
    X11SelectionReader m_reader; // used on the worker only
    // Last: its thread ends before the reader its jobs use goes away.
    SerialWorker m_worker;
};

} // namespace ondrila
