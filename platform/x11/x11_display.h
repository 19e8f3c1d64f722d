#pragma once

#include <QByteArray>

// Xlib's macros clash with Qt and other headers: include this last, in .cpp files only.
#include <X11/Xlib.h>

namespace ondrila {

// Opens a connection to the X display (an empty name means $DISPLAY). A busy X server refuses
// new connections for a moment (EAGAIN), so it tries a few times before giving up with null.
Display* openX11Display(const QByteArray& name);

} // namespace ondrila
