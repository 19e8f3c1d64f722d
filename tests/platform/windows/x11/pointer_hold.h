#pragma once

// It brings Xlib, whose macros clash with Qt: include it last.
#include <QTest>

#include <X11/Xlib.h>

namespace ondrila {

// Holds the pointer frozen from a connection, as a window manager does after a click in another
// application's window until it has decided where the click goes: the server keeps later motion
// and presses back, and a query of the pointer tells where it was before. Waits for a hold of
// another client to end first. Whether the hold began; it lasts until XUngrabPointer.
inline bool holdThePointer(Display* display)
{
    return QTest::qWaitFor(
        [&] {
            return XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask, GrabModeSync,
                                GrabModeAsync, None, None, CurrentTime)
                   == GrabSuccess;
        },
        5000);
}

} // namespace ondrila
