#include "platform/accessibility/atspi/x11_active_window.h"

#include <QString>

// Xlib's macros clash with other headers: it comes last.
#include "platform/x11/x11_display.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace ondrila {
namespace {

// The first item of a property, or nothing.
std::optional<QByteArray> property(Display* display, Window window, const char* name, Atom type, int format,
                                   long length = 1)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return std::nullopt;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, atom, 0, length, False, type, &actualType, &actualFormat, &count,
                           &remaining, &data) != Success)
        return std::nullopt;
    std::optional<QByteArray> value;
    if (data && count > 0 && actualFormat == format) {
        // Xlib hands 32-bit items as longs.
        const qsizetype size = format == 32 ? qsizetype(count * sizeof(long)) : qsizetype(count);
        value = QByteArray(reinterpret_cast<const char*>(data), size);
    }
    if (data)
        XFree(data);
    return value;
}

std::optional<unsigned long> cardinal(Display* display, Window window, const char* name, Atom type)
{
    const auto value = property(display, window, name, type, 32);
    if (!value)
        return std::nullopt;
    return *reinterpret_cast<const unsigned long*>(value->constData());
}

Window activeWindow(Display* display)
{
    const Window root = DefaultRootWindow(display);
    if (const auto active = cardinal(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW); active && *active != 0)
        return Window(*active);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot ? None : focus;
}

// The window or its nearest ancestor that names its process.
Window windowWithPid(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    for (int depth = 0; window != None && window != root && depth < 16; ++depth) {
        if (cardinal(display, window, "_NET_WM_PID", XA_CARDINAL))
            return window;
        Window rootReturn = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count))
            return None;
        if (children)
            XFree(children);
        window = parent;
    }
    return None;
}

} // namespace

X11ActiveWindow::X11ActiveWindow(QByteArray displayName)
    : m_displayName(std::move(displayName))
{
}

X11ActiveWindow::~X11ActiveWindow()
{
    if (m_display)
        XCloseDisplay(m_display);
}

std::optional<FocusedApplication> X11ActiveWindow::read()
{
    if (!m_display)
        m_display = openX11Display(m_displayName);
    if (!m_display)
        return std::nullopt;
    const Window window = windowWithPid(m_display, activeWindow(m_display));
    if (window == None)
        return std::nullopt;
    FocusedApplication application;
    application.pid = qint64(*cardinal(m_display, window, "_NET_WM_PID", XA_CARDINAL));

    XClassHint hint {nullptr, nullptr};
    if (XGetClassHint(m_display, window, &hint)) {
        if (hint.res_class && *hint.res_class)
            application.appId = application.name = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    if (const auto gtkId = property(m_display, window, "_GTK_APPLICATION_ID", utf8, 8, 256); gtkId)
        application.appId = QString::fromUtf8(*gtkId);
    return application;
}

} // namespace ondrila
