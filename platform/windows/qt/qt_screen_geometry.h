#pragma once

#include "platform/windows/screen_geometry.h"

namespace ondrila {

// The screens Qt knows, its cursor, and the primary screen's device-pixel ratio as the program's
// own.
class QtScreenGeometry : public ScreenGeometry {
public:
    std::vector<Screen> screens() const override;
    qreal spaceHeight() const override;
    qreal devicePixelRatio() const override;
    MonitorLayout layout() const override;
    QPointF pointer() const override;
};

} // namespace ondrila
