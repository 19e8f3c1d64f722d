#pragma once

#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>

namespace ondrila {

// Where the content of a window lies on the screen, for an application that tells its places
// only relative to that content (GTK 4 has no screen coordinates). The content sits inside the X
// window, past the shadow the application draws around it itself (_GTK_FRAME_EXTENTS, under a
// compositor) and a resize border it keeps alike on every side; its size on the bus is in units
// of the application's whole-number scale.
struct WindowContent {
    static constexpr int largestScale = 4;
    // The widest resize border taken for one, each side, in units of the scale.
    static constexpr int largestBorder = 16;

    // The scale at which content of `extents` fills the X window `client` (device pixels) less
    // its client-side frame, a border aside. Absent when none does.
    static std::optional<int> scale(QSize extents, const QRect& client, const QMargins& clientSideFrame);
    // The content's top left on the screen, in units of the scale.
    static QPointF origin(QSize extents, const QRect& client, const QMargins& clientSideFrame, int scale);
    // A rectangle told relative to the content, on the screen in units of the scale.
    static QRect onScreen(const QRect& relative, QPointF origin);
};

} // namespace ondrila
