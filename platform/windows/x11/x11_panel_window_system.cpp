#include "platform/windows/x11/x11_panel_window_system.h"

#include <X11/Xatom.h>
#include "platform/x11/x11_display.h"
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

#include <vector>

namespace ondrila {

struct X11PanelWindowSystem::Connection {
    Display* display = nullptr;
    Atom compositorSelection = None;
    int fixesEventBase = -1; // -1: no XFixes, so every answer asks the server
    bool compositing = false;

    ~Connection()
    {
        if (display)
            closeX11Display(display);
    }

    Atom atom(const char* name) const { return XInternAtom(display, name, False); }

    // Whether the window exists; X errors on a vanished window are caught, not fatal.
    bool exists(Window window) const
    {
        XWindowAttributes attributes;
        const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        const Status status = XGetWindowAttributes(display, window, &attributes);
        XSync(display, False);
        XSetErrorHandler(previous);
        return status != 0;
    }

    bool askCompositing() const { return XGetSelectionOwner(display, compositorSelection) != None; }

    // The server reports each change of the compositor selection's owner; the answer is kept
    // between changes, so the watchdog's question costs no round trip while nothing changes.
    void watchCompositor()
    {
        const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
        compositorSelection = atom(selection.constData());
        int errorBase = 0;
        if (XFixesQueryExtension(display, &fixesEventBase, &errorBase)) {
            XFixesSelectSelectionInput(display, DefaultRootWindow(display), compositorSelection,
                                       XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                                           | XFixesSelectionClientCloseNotifyMask);
        } else {
            fixesEventBase = -1;
        }
        compositing = askCompositing();
    }

    bool followCompositing()
    {
        if (fixesEventBase < 0)
            return askCompositing();
        bool changed = false;
        // XPending reads what has arrived without waiting for the server.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            changed = changed || event.type == fixesEventBase + XFixesSelectionNotify;
        }
        if (changed)
            compositing = askCompositing();
        return compositing;
    }
};

X11PanelWindowSystem::X11PanelWindowSystem(const QByteArray& displayName)
    : m_connection(std::make_unique<Connection>())
{
    m_connection->display = openX11Display(displayName);
    if (m_connection->display)
        m_connection->watchCompositor();
}

X11PanelWindowSystem::~X11PanelWindowSystem() = default;

void X11PanelWindowSystem::markAsPanel(quintptr window)
{
    Display* display = m_connection->display;
    if (!display)
        return;
    const Atom type = m_connection->atom("_NET_WM_WINDOW_TYPE_UTILITY");
    XChangeProperty(display, window, m_connection->atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    // Qt merges its own states into this list when it maps the window.
    const std::vector<Atom> states {
        m_connection->atom("_NET_WM_STATE_ABOVE"),
        m_connection->atom("_NET_WM_STATE_STICKY"),
        m_connection->atom("_NET_WM_STATE_SKIP_TASKBAR"),
        m_connection->atom("_NET_WM_STATE_SKIP_PAGER"),
    };
    XChangeProperty(display, window, m_connection->atom("_NET_WM_STATE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(states.data()),
                    int(states.size()));
    const long allDesktops = 0xFFFFFFFF;
    XChangeProperty(display, window, m_connection->atom("_NET_WM_DESKTOP"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&allDesktops), 1);
    XSync(display, False);
}

void X11PanelWindowSystem::setInputRegion(quintptr window, const QRegion& region)
{
    Display* display = m_connection->display;
    if (!display)
        return;
    std::vector<XRectangle> rects;
    for (const QRect& rect : region)
        rects.push_back({short(rect.x()), short(rect.y()), static_cast<unsigned short>(rect.width()),
                         static_cast<unsigned short>(rect.height())});
    XShapeCombineRectangles(display, window, ShapeInput, 0, 0, rects.data(), int(rects.size()), ShapeSet,
                            Unsorted);
    // Without a compositor the transparent margin would be drawn black: the window is cut to the
    // same region. With one, the whole window is drawn, translucent where it is transparent.
    if (isCompositing())
        XShapeCombineMask(display, window, ShapeBounding, 0, 0, None, ShapeSet);
    else
        XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, rects.data(), int(rects.size()),
                                ShapeSet, Unsorted);
    XSync(display, False);
}

quintptr X11PanelWindowSystem::focusedWindow() const
{
    Display* display = m_connection->display;
    if (!display)
        return 0;
    Window focused = None;
    int revertTo = 0;
    XGetInputFocus(display, &focused, &revertTo);
    // None and PointerRoot name no window.
    return focused == PointerRoot ? 0 : focused;
}

void X11PanelWindowSystem::restoreFocus(quintptr window)
{
    Display* display = m_connection->display;
    if (!display || !window || !m_connection->exists(window))
        return;
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
}

bool X11PanelWindowSystem::isCompositing() const
{
    if (!m_connection->display)
        return false;
    return m_connection->followCompositing();
}

} // namespace ondrila
