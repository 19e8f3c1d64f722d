#pragma once

#include <QRegion>
#include <QtGlobal>

namespace ondrila {

// What a floating panel needs of the window system beyond what Qt's window flags give it.
// Windows are native window ids (QWidget::winId).
class PanelWindowSystem {
public:
    virtual ~PanelWindowSystem() = default;

    // Marks a created window, before it is first shown, as a floating panel for the desktop and
    // its compositor: above other windows, on every workspace, out of task bars and pagers.
    virtual void markAsPanel(quintptr window) = 0;
    // Limits where the window takes pointer input to region (native pixels, window
    // coordinates); presses elsewhere in it reach what lies beneath. Without a compositor, only
    // the region is drawn.
    virtual void setInputRegion(quintptr window, const QRegion& region) = 0;
    // The window that has keyboard focus now; 0 when none has.
    virtual quintptr focusedWindow() const = 0;
    // Gives keyboard focus back to a window focusedWindow reported earlier, if it still exists.
    virtual void restoreFocus(quintptr window) = 0;
    // Whether a compositor draws translucent windows; without one, transparent pixels show black.
    virtual bool isCompositing() const = 0;
};

} // namespace ondrila
