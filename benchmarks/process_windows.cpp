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

std::optional<unsigned long> ProcessWindows::viewable(qint64 pid, QSize minimum)
{
    const QList<Seen> windows = windowsOf(pid);
    const X11QuietErrors quiet(m_display);
    for (const Seen& seen : windows) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, Window(seen.window), &attributes) && attributes.map_state == IsViewable
            && attributes.width >= minimum.width() && attributes.height >= minimum.height())
            return seen.window;
    }
    return std::nullopt;
}

std::optional<QRect> ProcessWindows::viewableWindow(qint64 pid, QSize minimum)
{
    const std::optional<unsigned long> window = viewable(pid, minimum);
    if (!window)
        return std::nullopt;
    const X11QuietErrors quiet(m_display);
    return x11WindowFrame(m_display, Window(*window));
}

bool ProcessWindows::closeViewableWindow(qint64 pid, QSize minimum)
{
    const std::optional<unsigned long> window = viewable(pid, minimum);
    if (!window)
        return false;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(*window);
    event.xclient.message_type = XInternAtom(m_display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // from a pager: a person's request
    XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(m_display);
    return true;
}

} // namespace ondrila::bench
