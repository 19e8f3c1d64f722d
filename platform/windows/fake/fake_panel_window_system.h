#pragma once

#include "platform/windows/panel_window_system.h"

#include <QHash>
#include <QSet>

namespace ondrila {

class FakePanelWindowSystem : public PanelWindowSystem {
public:
    QSet<quintptr> panels;
    QHash<quintptr, QRegion> inputRegions;
    quintptr focused = 0;
    QList<quintptr> restoredFocus;
    bool compositing = true;

    void markAsPanel(quintptr window) override { panels.insert(window); }
    void setInputRegion(quintptr window, const QRegion& region) override { inputRegions[window] = region; }
    quintptr focusedWindow() const override { return focused; }
    void restoreFocus(quintptr window) override
    {
        restoredFocus.append(window);
        focused = window;
    }
    bool isCompositing() const override { return compositing; }
};

} // namespace ondrila
