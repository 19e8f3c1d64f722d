#pragma once

#include <QString>

#include <optional>

// Xlib's macros clash with Qt and other headers: include this last, in .cpp files only.
#include <X11/Xlib.h>

namespace ondrila {

// How a window names its application.
struct X11ApplicationId {
    std::optional<QString> windowClass; // the class of WM_CLASS
    std::optional<QString> gtkApplicationId; // _GTK_APPLICATION_ID

    static X11ApplicationId of(Display* display, Window window);
    // The desktop application id: the GTK application id, else the class.
    std::optional<QString> id() const { return gtkApplicationId ? gtkApplicationId : windowClass; }
};

} // namespace ondrila
