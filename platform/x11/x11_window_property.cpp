#include "platform/x11/x11_window_property.h"

#include <X11/Xatom.h>

namespace ondrila {

std::vector<unsigned long> x11Cardinals(Display* display, Window window, Atom property, Atom type, long limit)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, limit, False, type, &actualType, &format, &count, &after,
                           &data)
            == Success
        && data && (type == AnyPropertyType || actualType == type) && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

std::optional<QRect> x11WindowFrame(Display* display, Window window)
{
    XWindowAttributes attributes;
    Window child = None;
    int x = 0;
    int y = 0;
    if (!XGetWindowAttributes(display, window, &attributes)
        || !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return std::nullopt;
    return QRect(x, y, attributes.width, attributes.height);
}

QMargins x11FrameExtents(Display* display, Window window, const char* property)
{
    const std::vector<unsigned long> extents
        = x11Cardinals(display, window, XInternAtom(display, property, False), XA_CARDINAL, 4);
    if (extents.size() != 4)
        return {};
    // Left, right, top, bottom.
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

std::optional<qint64> x11ProcessOf(Display* display, Window window)
{
    if (window == None)
        return std::nullopt;
    const std::vector<unsigned long> pid
        = x11Cardinals(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL);
    if (pid.empty())
        return std::nullopt;
    return qint64(pid.front());
}

std::optional<X11WindowProcess> x11WindowWithProcess(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    for (int depth = 0; window != None && window != root && depth < 16; ++depth) {
        if (const std::optional<qint64> pid = x11ProcessOf(display, window))
            return X11WindowProcess {window, *pid};
        Window rootReturn = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count))
            return std::nullopt;
        if (children)
            XFree(children);
        window = parent;
    }
    return std::nullopt;
}

} // namespace ondrila
