#include "tests/e2e/desktop_input.h"

#include "platform/x11/x11_display.h"

#include <QRect>

#include <X11/extensions/XTest.h>

#include "platform/x11/x11_window_property.h" // last: Xlib's macros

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

bool DesktopInput::reaches(QPoint point, qint64 pid) const
{
    if (!m_display)
        return false;
    const auto pidOf = [&](Window window) { return x11ProcessOf(m_display, window).value_or(0); };
    const Window root = DefaultRootWindow(m_display);
    int x = 0;
    int y = 0;
    Window top = None;
    if (!XTranslateCoordinates(m_display, root, root, point.x(), point.y(), &x, &y, &top) || top == None)
        return false;

    // From the window at the top through the window manager's frame to the one at the point.
    bool owned = false;
    for (Window window = top; window != None && !owned;) {
        owned = pidOf(window) == pid;
        Window child = None;
        if (!XTranslateCoordinates(m_display, root, window, point.x(), point.y(), &x, &y, &child))
            return false;
        window = child;
    }
    if (!owned)
        return false;

    // A panel of the process stacked above it whose rectangle holds the point has not grown over
    // it yet.
    Window rootAgain = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, root, &rootAgain, &parent, &children, &count))
        return false;
    bool covered = false;
    bool above = false;
    for (unsigned int i = 0; i < count && !covered; ++i) { // bottom to top
        if (children[i] == top) {
            above = true;
            continue;
        }
        XWindowAttributes attributes {};
        if (!above || !XGetWindowAttributes(m_display, children[i], &attributes) || !attributes.override_redirect
            || attributes.map_state != IsViewable)
            continue;
        covered = QRect(attributes.x, attributes.y, attributes.width, attributes.height).contains(point)
            && pidOf(children[i]) == pid;
    }
    if (children)
        XFree(children);
    return !covered;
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
