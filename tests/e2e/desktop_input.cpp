#include "tests/e2e/desktop_input.h"

#include "platform/x11/x11_display.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

namespace ondrila::e2e {

DesktopInput::DesktopInput()
    : m_display(openX11Display({}))
{
}

DesktopInput::~DesktopInput()
{
    if (m_display)
        XCloseDisplay(m_display);
}

DesktopInput::TimePoint DesktopInput::press(const char* key)
{
    return send(key, true);
}

DesktopInput::TimePoint DesktopInput::release(const char* key)
{
    return send(key, false);
}

DesktopInput::TimePoint DesktopInput::tap(const char* key)
{
    const TimePoint pressed = press(key);
    release(key);
    return pressed;
}

void DesktopInput::click(QPoint point)
{
    clickButton(point, Button1);
}

void DesktopInput::rightClick(QPoint point)
{
    clickButton(point, Button3);
}

std::optional<QRect> DesktopInput::windowAt(QPoint point, qint64 pid) const
{
    if (!m_display)
        return std::nullopt;
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    const auto pidOf = [&](Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        qint64 found = 0;
        if (XGetWindowProperty(m_display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data)
                == Success
            && data && format == 32 && count == 1)
            found = qint64(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return found;
    };
    // From the root down through the window manager's frame to the window at the point.
    const Window root = DefaultRootWindow(m_display);
    Window window = root;
    for (int depth = 0; depth < 8; ++depth) {
        int x = 0;
        int y = 0;
        Window child = None;
        if (!XTranslateCoordinates(m_display, root, window, point.x(), point.y(), &x, &y, &child) || child == None)
            return std::nullopt;
        if (pidOf(child) == pid) {
            XWindowAttributes attributes {};
            Window ignored = None;
            if (!XGetWindowAttributes(m_display, child, &attributes)
                || !XTranslateCoordinates(m_display, child, root, 0, 0, &x, &y, &ignored))
                return std::nullopt;
            return QRect(x, y, attributes.width, attributes.height);
        }
        window = child;
    }
    return std::nullopt;
}

void DesktopInput::clickButton(QPoint point, unsigned int button)
{
    if (!m_display)
        return;
    XTestFakeMotionEvent(m_display, -1, point.x(), point.y(), CurrentTime);
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XSync(m_display, False);
}

DesktopInput::TimePoint DesktopInput::send(const char* key, bool down)
{
    const TimePoint now = std::chrono::steady_clock::now();
    if (!m_display)
        return now;
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(key));
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    XSync(m_display, False);
    return now;
}

} // namespace ondrila::e2e
