#pragma once

#include "platform/pasteboard/primary_selection.h"
#include "platform/pasteboard/x11/x11_selection_reader.h"

namespace ondrila {

// PRIMARY through a selection reader of its own. The owner's process is the _NET_WM_PID of the
// owner window or of its nearest ancestor that has one; toolkits whose owner window carries none
// read as absent.
class X11PrimarySelection final : public PrimarySelection {
public:
    std::optional<QString> text(qint64 pid, std::chrono::milliseconds limit) override;

private:
    X11SelectionReader m_reader;
};

} // namespace ondrila
