#include "tests/e2e/window_shape.h"

#include "platform/x11/x11_display.h"

#include <X11/extensions/shape.h>

namespace ondrila::e2e {

WindowShape::WindowShape()
    : m_display(openX11Display({}))
{
}

WindowShape::~WindowShape()
{
    if (m_display)
        closeX11Display(m_display);
}

QRegion WindowShape::drawn(unsigned long window) const
{
    QRegion region;
    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(m_display, window, ShapeBounding, &count, &ordering);
    for (int i = 0; i < count; ++i)
        region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    if (rects)
        XFree(rects);
    return region;
}

QSize WindowShape::size(unsigned long window) const
{
    XWindowAttributes attributes {};
    XGetWindowAttributes(m_display, window, &attributes);
    return {attributes.width, attributes.height};
}

QPoint WindowShape::origin(unsigned long window) const
{
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y};
}

bool WindowShape::compositorRuns() const
{
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(m_display));
    return XGetSelectionOwner(m_display, XInternAtom(m_display, selection.constData(), False)) != None;
}

std::string describe(const QRegion& region, QSize size)
{
    std::string text = "window " + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ", drawn";
    for (const QRect& rect : region)
        text += " " + std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x"
            + std::to_string(rect.height());
    return text;
}

} // namespace ondrila::e2e
