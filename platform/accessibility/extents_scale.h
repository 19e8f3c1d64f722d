#pragma once

#include <QRect>
#include <QSize>

#include <optional>

namespace ondrila {

// How many device pixels one unit of an application's accessibility extents covers. Qt 6 and
// GTK 3 programs at a scale report logical coordinates (their scale), a program at scale 1 device
// pixels (1); the X server always counts device pixels.
struct ExtentsScale {
    // Scales are told to this step: 1, 1.25, 1.5 …
    static constexpr qreal step = 0.25;
    // GTK's extents of a window take in the window manager's frame: its borders, a few device
    // pixels on each side, and its title bar above.
    static constexpr int borderAllowance = 8;
    static constexpr int titleBarAllowance = 64;

    // The scale of a window that reports `extents` on the bus and has `device` on the X server;
    // absent when the two cannot be the same window at one scale.
    static std::optional<qreal> measure(QSize extents, QSize device);
    // Extents at that scale in the coordinates of a program whose device pixel ratio is `ownRatio`.
    static QRect toLogical(const QRect& extents, qreal scale, qreal ownRatio);
};

} // namespace ondrila
