#include "platform/pasteboard/x11/x11_primary_selection.h"

#include "platform/x11/x11_display.h" // last: Xlib's macros
#include "platform/x11/x11_window_property.h"

#include <X11/Xatom.h>

#include <poll.h>

#include <climits>

namespace ondrila {

struct X11PrimarySelection::Connection {
    Display* display = nullptr;
    Window requestor = None;
    Atom utf8 = None;
    Atom incr = None;
    Atom property = None;

    ~Connection()
    {
        XDestroyWindow(display, requestor);
        closeX11Display(display);
    }
};

namespace {

// Ignores the errors of a window that went away while it was read.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

X11PrimarySelection::X11PrimarySelection() = default;
X11PrimarySelection::~X11PrimarySelection() = default;

X11PrimarySelection::Connection* X11PrimarySelection::connection()
{
    if (m_connection)
        return m_connection.get();
    Display* display = openX11Display({});
    if (!display)
        return nullptr;
    m_connection = std::make_unique<Connection>();
    Connection& c = *m_connection;
    c.display = display;
    c.requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    c.utf8 = XInternAtom(display, "UTF8_STRING", False);
    c.incr = XInternAtom(display, "INCR", False);
    c.property = XInternAtom(display, "ONDRILA_PRIMARY", False);
    return m_connection.get();
}

namespace {

// Waits for the owner's answer to our request until the deadline.
std::optional<XSelectionEvent> awaitAnswer(const X11PrimarySelection::Connection& c,
                                           std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        XEvent event;
        if (XCheckTypedWindowEvent(c.display, c.requestor, SelectionNotify, &event)
            && event.xselection.selection == XA_PRIMARY)
            return event.xselection;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd descriptor {ConnectionNumber(c.display), POLLIN, 0};
        poll(&descriptor, 1, int(left.count()));
    }
}

std::optional<QString> readProperty(const X11PrimarySelection::Connection& c)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(c.display, c.requestor, c.property, 0, LONG_MAX / 4, True,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    std::optional<QString> text;
    if (status == Success && data && format == 8) {
        const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(count));
        if (type == c.utf8)
            text = QString::fromUtf8(bytes);
        else if (type == XA_STRING)
            text = QString::fromLatin1(bytes);
    }
    if (data)
        XFree(data);
    return text; // INCR and other types stay absent
}

} // namespace

std::optional<QString> X11PrimarySelection::text(qint64 pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Connection* c = connection();
    if (!c)
        return std::nullopt;
    const XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    std::optional<QString> text;
    const Window owner = XGetSelectionOwner(c->display, XA_PRIMARY);
    if (owner != None && x11ProcessOf(c->display, x11WindowWithProcess(c->display, owner)) == pid) {
        XEvent stale; // answers to earlier requests that came too late
        while (XCheckTypedWindowEvent(c->display, c->requestor, SelectionNotify, &stale)) {
        }
        XDeleteProperty(c->display, c->requestor, c->property);
        XConvertSelection(c->display, XA_PRIMARY, c->utf8, c->property, c->requestor, CurrentTime);
        XFlush(c->display);
        const std::optional<XSelectionEvent> answer = awaitAnswer(*c, deadline);
        if (answer && answer->property != None)
            text = readProperty(*c);
    }
    XSync(c->display, False);
    XSetErrorHandler(previous);
    return text;
}

} // namespace ondrila
