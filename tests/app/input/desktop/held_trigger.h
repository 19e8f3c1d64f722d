#pragma once

// X11's macros (None, Bool, Status) clash with names in Qt's and gtest's headers: include this one
// after them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace ondrila::test {

// A trigger key held down as the program holds it: grabbed on the root window by another client,
// so the focused window's client is told it lost the focus until the key is up.
class HeldTrigger {
public:
    HeldTrigger()
        : m_display(XOpenDisplay(nullptr))
        , m_key(m_display ? XKeysymToKeycode(m_display, XK_Control_R) : 0)
    {
        if (!m_display)
            return;
        XGrabKey(m_display, m_key, AnyModifier, DefaultRootWindow(m_display), False, GrabModeAsync, GrabModeAsync);
        XTestFakeKeyEvent(m_display, m_key, True, CurrentTime);
        XSync(m_display, False);
    }
    ~HeldTrigger()
    {
        if (!m_display)
            return;
        XTestFakeKeyEvent(m_display, m_key, False, CurrentTime);
        XUngrabKey(m_display, m_key, AnyModifier, DefaultRootWindow(m_display));
        XCloseDisplay(m_display);
    }
    HeldTrigger(const HeldTrigger&) = delete;
    HeldTrigger& operator=(const HeldTrigger&) = delete;

    explicit operator bool() const { return m_display != nullptr; }

private:
    Display* const m_display;
    const KeyCode m_key;
};

} // namespace ondrila::test
