#pragma once

#include "platform/accessibility/extents_scale.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ondrila {

// The scale each application's windows last measured, kept while it holds: measuring asks the
// application (a call into its main thread), so it is done again only once the X window it was
// measured against is another, has moved or has changed size or frame, or once the application's
// text goes out of that window at that scale (a window that keeps its size may change its scale or
// its monitor). Text that stays out of the window (a selection running past it) is measured
// against once, not at every reading.
class KeptScales {
public:
    using Measure = std::function<std::optional<UnitScale>()>;

    // The scale of `application`'s X window `window` at `geometry`, whose text the application
    // reports at `rects`; `measure` asks the application, and is called only when the kept scale
    // no longer holds. A measurement that fails is asked again at the next reading.
    WindowScale read(const QString& application, quint32 window, const WindowGeometry& geometry,
                     const std::vector<QRect>& rects, const Measure& measure);

private:
    struct Kept {
        quint32 window = 0;
        WindowGeometry geometry;
        UnitScale scale;
        bool textOutside = false; // the text lay outside the window at that scale when last measured
    };
    std::map<QString, Kept> m_kept; // by application
};

} // namespace ondrila
