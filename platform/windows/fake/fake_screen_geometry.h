#pragma once

#include "platform/windows/screen_geometry.h"

namespace ondrila {

// Screens a test sets, in window space.
class FakeScreenGeometry : public ScreenGeometry {
public:
    std::vector<Screen> screenList;
    qreal height = 0;
    qreal ratio = 1;
    QPointF pointerAt;

    std::vector<Screen> screens() const override { return screenList; }
    qreal spaceHeight() const override { return height; }
    qreal devicePixelRatio() const override { return ratio; }
    QPointF pointer() const override { return pointerAt; }
};

} // namespace ondrila
