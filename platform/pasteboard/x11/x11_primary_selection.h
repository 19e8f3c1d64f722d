#pragma once

#include "platform/pasteboard/primary_selection.h"

#include <memory>

namespace ondrila {

// PRIMARY through a connection of its own to the X server and a hidden window that receives the
// text. The owner's process is the _NET_WM_PID of the owner window or of its nearest ancestor
// that has one; toolkits whose owner window carries none read as absent. Text sent in pieces
// (INCR, for very large selections) reads as absent.
class X11PrimarySelection final : public PrimarySelection {
public:
    X11PrimarySelection();
    ~X11PrimarySelection() override;

    X11PrimarySelection(const X11PrimarySelection&) = delete;
    X11PrimarySelection& operator=(const X11PrimarySelection&) = delete;

    std::optional<QString> text(qint64 pid, std::chrono::milliseconds limit) override;

    struct Connection; // the X resources, in the .cpp

private:
    // Opened on first use; null when the display can't be reached.
    Connection* connection();

    std::unique_ptr<Connection> m_connection;
};

} // namespace ondrila
