#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

struct xcb_connection_t;

namespace ondrila {

// The process of the X client that made a window, as the X server sees it (the X Resource
// extension). A program in a process-id namespace of its own, as Flatpak runs it, names in its
// windows' _NET_WM_PID the id inside that namespace; the server gives the id on this machine, the
// one the accessibility bus gives too. A program over `ssh -X` reads as the local ssh client.
// None for a client over TCP or where the server does not tell.
std::optional<qint64> x11ClientProcess(xcb_connection_t* connection, quint32 window);

// The same over a connection of its own, opened on first use. One thread at a time.
class X11ClientProcesses {
public:
    // An empty display name means $DISPLAY.
    explicit X11ClientProcesses(QByteArray displayName = {});
    ~X11ClientProcesses();

    X11ClientProcesses(const X11ClientProcesses&) = delete;
    X11ClientProcesses& operator=(const X11ClientProcesses&) = delete;

    std::optional<qint64> of(quint32 window);

private:
    const QByteArray m_displayName;
    xcb_connection_t* m_connection = nullptr;
};

} // namespace ondrila
