#pragma once

// Xlib's macros clash with Qt and other headers: include this last, in .cpp files only.
#include <X11/Xlib.h>

namespace ondrila {

// Ignores the errors of a window that went away while it was read. Xlib's error handler is the
// process's: set for one exchange with the server, which ends with a round trip.
class X11QuietErrors {
public:
    explicit X11QuietErrors(Display* display)
        : m_display(display)
        , m_previous(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }))
    {
    }
    ~X11QuietErrors()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }

    X11QuietErrors(const X11QuietErrors&) = delete;
    X11QuietErrors& operator=(const X11QuietErrors&) = delete;

private:
    Display* m_display;
    XErrorHandler m_previous;
};

} // namespace ondrila
