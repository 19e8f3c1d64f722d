#include "platform/accessibility/atspi/x11_active_window.h"

#include <QString>

// Xlib's macros clash with other headers: it comes last.
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_window_property.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace ondrila {
namespace {

// An 8-bit text property of at most `length` bytes, or nothing.
std::optional<QByteArray> textProperty(Display* display, Window window, const char* name, Atom type, long length)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return std::nullopt;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, atom, 0, length, False, type, &actualType, &format, &count, &remaining,
                           &data)
        != Success)
        return std::nullopt;
    std::optional<QByteArray> value;
    if (data && count > 0 && format == 8)
        value = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count));
    if (data)
        XFree(data);
    return value;
}

Window activeWindow(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const std::vector<unsigned long> active
        = x11Cardinals(display, root, XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW);
    if (!active.empty() && active.front() != 0)
        return Window(active.front());
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot ? None : focus;
}

} // namespace

X11ActiveWindow::X11ActiveWindow(QByteArray displayName)
    : m_displayName(std::move(displayName))
{
}

X11ActiveWindow::~X11ActiveWindow()
{
    if (m_display)
        closeX11Display(m_display);
}

std::optional<FocusedApplication> X11ActiveWindow::read()
{
    if (!m_display)
        m_display = openX11Display(m_displayName);
    if (!m_display)
        return std::nullopt;
    const Window window = x11WindowWithProcess(m_display, activeWindow(m_display));
    if (window == None)
        return std::nullopt;
    FocusedApplication application;
    application.pid = *x11ProcessOf(m_display, window);

    XClassHint hint {nullptr, nullptr};
    if (XGetClassHint(m_display, window, &hint)) {
        if (hint.res_class && *hint.res_class)
            application.appId = application.name = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    if (const auto gtkId = textProperty(m_display, window, "_GTK_APPLICATION_ID", utf8, 256); gtkId)
        application.appId = QString::fromUtf8(*gtkId);
    return application;
}

} // namespace ondrila
