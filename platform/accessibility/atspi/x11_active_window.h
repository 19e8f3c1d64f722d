#pragma once

#include "platform/accessibility/accessibility_access.h"
#include "platform/accessibility/extents_scale.h"
#include "platform/x11/x11_client_processes.h"

#include <QByteArray>

#include <optional>

struct _XDisplay;

namespace ondrila {

// The application of the window that has the keyboard focus, read from the X server: the window
// manager's _NET_ACTIVE_WINDOW, or the input focus where no window manager runs. The window is the
// one that carries _NET_WM_PID (that or its nearest ancestor); the X client and the process are the
// ones the X server sees making it (the process _NET_WM_PID names where the server cannot tell);
// _GTK_APPLICATION_ID or WM_CLASS the application id, read again only when another window or
// client is active. One thread at a time.
class X11ActiveWindow {
public:
    // An empty display name means $DISPLAY. Connects on first use.
    explicit X11ActiveWindow(QByteArray displayName = {});
    ~X11ActiveWindow();

    X11ActiveWindow(const X11ActiveWindow&) = delete;
    X11ActiveWindow& operator=(const X11ActiveWindow&) = delete;

    std::optional<FocusedApplication> read();
    // The window's place on the screen and its frame; absent when it is gone.
    std::optional<WindowGeometry> geometry(quint32 window);
    // The shadow the window's client draws inside it (_GTK_FRAME_EXTENTS); none where it says nothing.
    QMargins clientSideFrame(quint32 window);

private:
    struct Named {
        unsigned long window = 0;
        qint64 namedPid = 0; // its _NET_WM_PID
        FocusedApplication application;
    };

    const QByteArray m_displayName;
    _XDisplay* m_display = nullptr;
    X11ClientProcesses m_clients;
    std::optional<Named> m_last; // the last active window read
};

} // namespace ondrila
