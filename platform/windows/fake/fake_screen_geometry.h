#pragma once

#include "platform/windows/screen_geometry.h"

namespace ondrila {

// Screens a test sets, in window space.
class FakeScreenGeometry : public ScreenGeometry {
public:
    std::vector<Screen> screenList;
    qreal height = 0;
    qreal ratio = 1;
    std::vector<MonitorLayout::Monitor> monitors; // none: one space at `ratio` about the origin
    QPointF pointerAt;

    std::vector<Screen> screens() const override { return screenList; }
    qreal spaceHeight() const override { return height; }
    qreal devicePixelRatio() const override { return ratio; }
    MonitorLayout layout() const override { return {monitors, ratio}; }
    QPointF pointer() const override { return pointerAt; }
};

} // namespace ondrila
