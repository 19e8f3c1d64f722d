#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace ondrila {

// The rectangle geometry the floating panels are placed with. Rectangles are in points in window
// space: origin at the bottom left of the primary screen, y growing upwards, so a rectangle's
// y() is its bottom edge (minY) and y() + height() its top edge (maxY). Rectangles reported by
// other applications (top-left origin, y down) are converted with flipped first; the panel
// converts its result back to Qt's y-down space at the edge. The placement functions return the
// rectangle of a panel's content; the caller adds the panel's transparent margin.
struct PanelPlacement {
    PanelPlacement() = delete;

    // The frame is kept this far inside a screen's visible frame.
    static constexpr qreal inset = 8;

    // A rectangle with a top-left origin in window space; screenMaxY is the height of the space.
    static QRectF flipped(const QRectF& rect, qreal screenMaxY);
    // Whether the rectangle can serve as an anchor: finite, not flat (a zero-width caret is
    // fine), less than 2000 high, and on or within 10 points of a screen.
    static bool isPlausible(const QRectF& rect, const std::vector<QRectF>& screens);
    // The screen the anchor overlaps most (the earlier one on a tie), else the nearest to its
    // centre; none without screens.
    static std::optional<std::size_t> bestScreen(const QRectF& anchor,
                                                 const std::vector<QRectF>& screens);
    // Left-aligned gap below the anchor, or gap above it when there is no room below.
    static QRectF below(const QRectF& anchor, QSizeF size, qreal gap, const QRectF& visibleFrame);
    // Centred on the visible frame, gap above its bottom, moved 16 above (or else below) an
    // obstacle it would come within 12 points of.
    static QRectF centeredAbove(QSizeF size, qreal gap, const std::optional<QRectF>& obstacle,
                                const QRectF& visibleFrame);
    // Centred on the anchor with the bottom edges aligned.
    static QRectF centered(const QRectF& anchor, QSizeF size, const QRectF& visibleFrame);
    // Right of the anchor, its vertical centre on the anchor's top edge.
    static QRectF beside(const QRectF& anchor, QSizeF size, const QRectF& visibleFrame);
    // Moved to lie inset inside the frame; when it is too large, its right and top edges do.
    static QRectF clamp(const QRectF& rect, const QRectF& visibleFrame);

    // Whether the two rectangles share interior area or, when one is flat, an inner line.
    static bool intersects(const QRectF& a, const QRectF& b);
};

} // namespace ondrila
