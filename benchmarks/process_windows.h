#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

using Display = struct _XDisplay;

namespace ondrila::bench {

// The windows that processes create, seen from outside through the X server: each top-level
// window as it is created, followed wherever the window manager or a tray moves it.
class ProcessWindows {
public:
    ProcessWindows();
    ~ProcessWindows();
    ProcessWindows(const ProcessWindows&) = delete;
    ProcessWindows& operator=(const ProcessWindows&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // Forgets every window seen so far.
    void forget();
    // Whether a window of the process sits, viewable, inside another program's window: its tray
    // icon embedded in the tray.
    bool embeddedIconViewable(qint64 pid);
    // The place on the screen of the process's viewable window at least this large, if any.
    std::optional<QRect> viewableWindow(qint64 pid, QSize minimum);
    // Asks the window manager to close that window, as its title bar's close button does; false
    // when there is none.
    bool closeViewableWindow(qint64 pid, QSize minimum);

private:
    struct Seen {
        unsigned long window = 0;
        qint64 pid = -1; // -1 until the window says
    };

    // Reads the creations reported since the last call and learns the windows' processes.
    QList<Seen> windowsOf(qint64 pid);
    std::optional<unsigned long> viewable(qint64 pid, QSize minimum);

    Display* m_display = nullptr;
    QList<Seen> m_seen;
};

} // namespace ondrila::bench
