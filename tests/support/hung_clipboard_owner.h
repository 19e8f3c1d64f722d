#pragma once

// Xlib's macros clash with other headers: include this one last.
#include <X11/Xlib.h>

namespace ondrila::test {

// Another X client that takes CLIPBOARD and never answers a request for it, as a hung program
// would.
class HungClipboardOwner {
public:
    HungClipboardOwner()
        : m_display(XOpenDisplay(nullptr))
    {
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        take();
    }
    ~HungClipboardOwner()
    {
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    HungClipboardOwner(const HungClipboardOwner&) = delete;
    HungClipboardOwner& operator=(const HungClipboardOwner&) = delete;

    // Takes the clipboard (again).
    void take()
    {
        XSetSelectionOwner(m_display, XInternAtom(m_display, "CLIPBOARD", False), m_window, CurrentTime);
        XSync(m_display, False);
    }

private:
    Display* m_display;
    Window m_window;
};

} // namespace ondrila::test
