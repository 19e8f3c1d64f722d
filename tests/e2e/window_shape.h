#pragma once

#include <QRegion>
#include <QSize>

#include <string>

using Display = struct _XDisplay;

namespace ondrila::e2e {

// What the X server draws of a window: its bounding shape, in the window's coordinates.
class WindowShape {
public:
    WindowShape();
    ~WindowShape();

    QRegion drawn(unsigned long window) const;
    QSize size(unsigned long window) const;
    // Where the window's top left corner is on the screen.
    QPoint origin(unsigned long window) const;
    bool compositorRuns() const;

private:
    Display* m_display;
};

// "window 100x50, drawn 2,2 96x46 …"
std::string describe(const QRegion& region, QSize size);

} // namespace ondrila::e2e
