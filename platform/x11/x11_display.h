#pragma once

#include <QByteArray>

// Xlib's macros clash with Qt and other headers: include this last, in .cpp files only.
#include <X11/Xlib.h>

namespace ondrila {

// Opens a connection to the X display (an empty name means $DISPLAY). A busy X server refuses
// new connections for a moment (EAGAIN), so it tries a few times before giving up with null.
//
// Losing the X server does not end the process from whichever thread noticed, as Xlib would:
// the connection goes dead (every later call on it does nothing) and isX11DisplayLost tells its
// owner, which ends its own work; the program shuts down from its main thread. A thread that is
// still inside XOpenDisplay then, or in a call on another library's connection, stays there for
// good and the main thread ends the process (installX11DisplayLossHandling in x11_display_loss.h).
Display* openX11Display(const QByteArray& name);
// Whether the X server of a connection opened above went away.
bool isX11DisplayLost(Display* display);
// Closes a connection opened above.
void closeX11Display(Display* display);

} // namespace ondrila
