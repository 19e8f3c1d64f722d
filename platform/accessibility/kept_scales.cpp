#include "platform/accessibility/kept_scales.h"

namespace ondrila {

WindowScale KeptScales::read(const QString& application, quint32 window, const WindowGeometry& geometry,
                             const std::vector<QRect>& rects, const Measure& measure)
{
    const QRect outer = geometry.outer();
    const auto known = m_kept.find(application);
    const std::optional<UnitScale> last = known != m_kept.end() ? std::optional(known->second.scale) : std::nullopt;
    if (last && known->second.window == window && known->second.geometry == geometry) {
        const bool placed = ExtentsScale::places(*last, rects, outer);
        if (placed || known->second.textOutside) {
            known->second.textOutside = !placed;
            return {last, outer, last};
        }
    }
    const std::optional<UnitScale> scale = measure();
    if (scale)
        m_kept[application] = {window, geometry, *scale, !ExtentsScale::places(*scale, rects, outer)};
    return {scale, outer, last};
}

} // namespace ondrila
