#include "platform/accessibility/atspi/x11_active_window.h"

#include <QString>

// Xlib's macros clash with other headers: it comes last.
#include "platform/x11/x11_application_id.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_quiet_errors.h"
#include "platform/x11/x11_window_property.h"
#include <X11/Xatom.h>

namespace ondrila {
namespace {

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
    , m_clients(m_displayName)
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
    const std::optional<X11WindowProcess> active = x11WindowWithProcess(m_display, activeWindow(m_display));
    if (!active) {
        m_last.reset();
        return std::nullopt;
    }
    const X11Client client = m_clients.of(quint32(active->window));
    const qint64 pid = client.pid.value_or(active->pid);
    // A window's names are set before it maps and stay; its id, once the window is gone, may come
    // back in another client, which the client tells.
    if (m_last && m_last->window == active->window && m_last->namedPid == active->pid && m_last->application.pid == pid
        && m_last->application.client == client.base)
        return m_last->application;
    FocusedApplication application;
    application.pid = pid;
    application.window = quint32(active->window);
    application.client = client.base;
    const X11ApplicationId id = X11ApplicationId::of(m_display, active->window);
    if (id.windowClass)
        application.name = *id.windowClass;
    application.appId = id.id();
    m_last = Named {active->window, active->pid, application};
    return application;
}

std::optional<WindowGeometry> X11ActiveWindow::geometry(quint32 window)
{
    if (!m_display)
        m_display = openX11Display(m_displayName);
    if (!m_display || window == 0)
        return std::nullopt;
    X11QuietErrors quiet(m_display);
    const std::optional<QRect> client = x11WindowFrame(m_display, Window(window));
    if (!client)
        return std::nullopt;
    return WindowGeometry {*client, x11FrameExtents(m_display, Window(window))};
}

QMargins X11ActiveWindow::clientSideFrame(quint32 window)
{
    if (!m_display)
        m_display = openX11Display(m_displayName);
    if (!m_display || window == 0)
        return {};
    X11QuietErrors quiet(m_display);
    return x11FrameExtents(m_display, Window(window), "_GTK_FRAME_EXTENTS");
}

} // namespace ondrila
