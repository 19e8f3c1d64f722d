#include "tests/e2e/desktop_input.h"

#include "platform/x11/x11_display.h"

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
