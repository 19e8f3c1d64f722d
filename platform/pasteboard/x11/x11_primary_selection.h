#pragma once

#include "core/async/serial_worker.h"
#include "platform/pasteboard/primary_selection.h"
#include "platform/pasteboard/x11/x11_selection_reader.h"

namespace ondrila {

// PRIMARY through a selection reader of its own, on a worker thread of its own, so an owner that
// is slow or never answers costs the main thread nothing. The owner's X client and process are
// those of the owner window or of its nearest ancestor with a _NET_WM_PID, as the X server sees
// them where it can tell; toolkits whose owner window carries none read as absent.
class X11PrimarySelection final : public PrimarySelection {
public:
    X11PrimarySelection();

    QCoro::Task<std::optional<QString>> text(qint64 pid, std::optional<quint32> client,
                                             std::chrono::milliseconds limit) override;

private:
    X11SelectionReader m_reader; // used on the worker only
    // Last: its thread ends before the reader its jobs use goes away.
    SerialWorker m_worker;
};

} // namespace ondrila
