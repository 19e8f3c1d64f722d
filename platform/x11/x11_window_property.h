#pragma once

#include <QMargins>
#include <QRect>
#include <QtGlobal>

#include <optional>
#include <vector>

// Xlib's macros clash with Qt and other headers: include this last, in .cpp files only.
#include <X11/Xlib.h>

namespace ondrila {

// The 32-bit items of a window property of that type (any type for AnyPropertyType), at most
// `limit` of them, as Xlib hands them: longs. Empty when the window lacks the property or holds
// it in another type or format.
std::vector<unsigned long> x11Cardinals(Display* display, Window window, Atom property, Atom type, long limit = 1);

// The window's place on the screen: its origin on the root and its size; none for no window.
std::optional<QRect> x11WindowFrame(Display* display, Window window);

// The frame the window manager draws around the window (_NET_FRAME_EXTENTS), or with
// "_GTK_FRAME_EXTENTS" the shadow the client draws around its window inside it; none where it says
// nothing.
QMargins x11FrameExtents(Display* display, Window window, const char* property = "_NET_FRAME_EXTENTS");

// The process that says it made the window (_NET_WM_PID); none for no window.
std::optional<qint64> x11ProcessOf(Display* display, Window window);

struct X11WindowProcess {
    Window window = None;
    qint64 pid = 0;
};

// The window, or its nearest ancestor below the root, that names its process, with that process;
// none if none does.
std::optional<X11WindowProcess> x11WindowWithProcess(Display* display, Window window);

} // namespace ondrila
