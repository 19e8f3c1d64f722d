#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

struct xcb_connection_t;

namespace ondrila {

// The X client that made a window, as the X server sees it (the X Resource extension).
struct X11Client {
    // The client's resource base, the same for every window it makes: it tells programs apart
    // where processes do not, as over `ssh -X`, where every forwarded program reads as the local
    // ssh client.
    std::optional<quint32> base;
    // Its process on this machine. A program in a process-id namespace of its own, as Flatpak runs
    // it, names in its windows' _NET_WM_PID the id inside that namespace; the server gives the id
    // on this machine, the one the accessibility bus gives too. None for a client over TCP.
    std::optional<qint64> pid;
};

// Each part absent where the server does not tell.
X11Client x11Client(xcb_connection_t* connection, quint32 window);
inline std::optional<qint64> x11ClientProcess(xcb_connection_t* connection, quint32 window)
{
    return x11Client(connection, window).pid;
}

// The same over a connection of its own, opened on first use. One thread at a time.
class X11ClientProcesses {
public:
    // An empty display name means $DISPLAY.
    explicit X11ClientProcesses(QByteArray displayName = {});
    ~X11ClientProcesses();

    X11ClientProcesses(const X11ClientProcesses&) = delete;
    X11ClientProcesses& operator=(const X11ClientProcesses&) = delete;

    X11Client of(quint32 window);

private:
    const QByteArray m_displayName;
    xcb_connection_t* m_connection = nullptr;
};

} // namespace ondrila
