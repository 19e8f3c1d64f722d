#include <QByteArray>

// Xlib's macros clash with other headers: it comes last.
#include "platform/x11/x11_application_id.h"
#include <X11/Xutil.h>

namespace ondrila {
namespace {

// An 8-bit text property of at most `length` bytes, or nothing.
std::optional<QByteArray> textProperty(Display* display, Window window, const char* name, Atom type, long length)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return std::nullopt;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, atom, 0, length, False, type, &actualType, &format, &count, &remaining,
                           &data)
        != Success)
        return std::nullopt;
    std::optional<QByteArray> value;
    if (data && count > 0 && format == 8)
        value = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count));
    if (data)
        XFree(data);
    return value;
}

} // namespace

X11ApplicationId X11ApplicationId::of(Display* display, Window window)
{
    X11ApplicationId id;
    XClassHint hint {nullptr, nullptr};
    if (XGetClassHint(display, window, &hint)) {
        if (hint.res_class && *hint.res_class)
            id.windowClass = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    if (const auto gtkId = textProperty(display, window, "_GTK_APPLICATION_ID", utf8, 256); gtkId)
        id.gtkApplicationId = QString::fromUtf8(*gtkId);
    return id;
}

} // namespace ondrila
