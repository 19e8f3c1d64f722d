#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace ondrila {

// A top-level window as the X server has it, in device pixels: its own area on the screen and the
// frame the window manager draws around it (none without a window manager, or one that does not
// say).
struct WindowGeometry {
    QRect client;
    QMargins frame;

    QRect outer() const { return client.marginsAdded(frame); }
    bool operator==(const WindowGeometry&) const = default;
};

// What tells the scale of an element's application: the scale its window's extents measure, and
// that window on the screen.
struct WindowScale {
    std::optional<qreal> measured; // absent while the extents and the X server's window do not agree
    std::optional<QRect> window;   // frame included, device pixels; absent when the window is gone

    bool operator==(const WindowScale&) const = default;
};

// The scale taken for an application's rectangles, and what told it.
struct ScaleChoice {
    enum class Basis {
        measured,   // its window's extents beside the X server's geometry
        fitsWindow, // the scale at which its rectangles fall inside its window
        programs,   // nothing told: the program's own
    };
    qreal scale = 1;
    Basis basis = Basis::programs;

    bool operator==(const ScaleChoice&) const = default;
};

// How many device pixels one unit of an application's accessibility extents covers. Qt 6 and
// GTK 3 programs at a scale report logical coordinates (their scale), a program at scale 1 device
// pixels (1); the X server always counts device pixels.
struct ExtentsScale {
    // Scales are told to this step: 1, 1.25, 1.5 … up to the largest.
    static constexpr qreal step = 0.25;
    static constexpr qreal largest = 4;

    // The scale of a window that reports `extents` on the bus: Qt reports its client area, GTK
    // its frame too. Absent when neither matches at any scale.
    static std::optional<qreal> measure(QSize extents, const WindowGeometry& window);
    // The scale at which every rectangle lies inside `window`: `ownRatio` when it does, else the
    // one nearest to it. Absent when none does.
    static std::optional<qreal> fitting(const std::vector<QRect>& rects, const QRect& window, qreal ownRatio);
    // The measured scale, else the fitting one, else the program's own.
    static ScaleChoice choose(const WindowScale& reading, const std::vector<QRect>& rects, qreal ownRatio);
    // Extents at that scale in the coordinates of a program whose device pixel ratio is `ownRatio`.
    static QRect toLogical(const QRect& extents, qreal scale, qreal ownRatio);
};

} // namespace ondrila
