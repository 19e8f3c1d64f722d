#include "benchmarks/process_windows.h"

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_window_property.h"

#include "platform/x11/x11_quiet_errors.h" // last: Xlib's macros

namespace ondrila::bench {

ProcessWindows::ProcessWindows()
    : m_display(openX11Display({}))
{
    if (!m_display)
        return;
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
}

ProcessWindows::~ProcessWindows()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void ProcessWindows::forget()
{
    windowsOf(-1);
    m_seen.clear();
}

QList<ProcessWindows::Seen> ProcessWindows::windowsOf(qint64 pid)
{
    if (!m_display)
        return {};
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == CreateNotify)
            m_seen.append({event.xcreatewindow.window, -1});
    }
    const X11QuietErrors quiet(m_display);
    QList<Seen> found;
    for (Seen& seen : m_seen) {
        if (seen.pid < 0)
            seen.pid = x11ProcessOf(m_display, Window(seen.window)).value_or(-1);
        if (seen.pid == pid)
            found.append(seen);
    }
    return found;
}

bool ProcessWindows::embeddedIconViewable(qint64 pid)
{
    const QList<Seen> windows = windowsOf(pid);
    const X11QuietErrors quiet(m_display);
    for (const Seen& seen : windows) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, Window(seen.window), &attributes) || attributes.map_state != IsViewable)
            continue;
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, Window(seen.window), &root, &parent, &children, &count))
            continue;
        if (children)
            XFree(children);
        if (parent != root)
            return true;
    }
    return false;
}

std::optional<QRect> ProcessWindows::viewableWindow(qint64 pid, QSize minimum)
{
    const QList<Seen> windows = windowsOf(pid);
    const X11QuietErrors quiet(m_display);
    for (const Seen& seen : windows) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, Window(seen.window), &attributes) || attributes.map_state != IsViewable
            || attributes.width < minimum.width() || attributes.height < minimum.height())
            continue;
        int x = 0;
        int y = 0;
        Window child = None;
        if (XTranslateCoordinates(m_display, Window(seen.window), DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
            return QRect(x, y, attributes.width, attributes.height);
    }
    return std::nullopt;
}

} // namespace ondrila::bench
