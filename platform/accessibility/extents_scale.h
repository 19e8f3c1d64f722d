#pragma once

#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QRectF>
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

// How an application's units lie on the X server: device = origin + (units - origin) * scale. A
// toolkit that scales the whole X screen (GTK) keeps (0, 0) in place; one that keeps each
// monitor's top-left in device pixels (Qt) keeps the top-left of its window's monitor.
struct UnitScale {
    qreal scale = 1;
    QPoint origin;

    QRectF toDevice(const QRect& units) const;
    bool operator==(const UnitScale&) const = default;
};

// What tells the scale of an element's application: the scale its window's extents measure, that
// window on the screen, and what the application's windows measured last.
struct WindowScale {
    std::optional<UnitScale> measured;     // absent while the extents and the X server's window do not agree
    std::optional<QRect> window;           // frame included, device pixels; absent when the window is gone
    std::optional<UnitScale> lastMeasured; // the application's last measurement, of this window or another

    bool operator==(const WindowScale&) const = default;
};

// The scale taken for an application's rectangles, and what told it.
struct ScaleChoice {
    enum class Basis {
        measured,     // its window's extents beside the X server's geometry
        lastMeasured, // what its windows measured before
        fitsWindow,   // the one scale at which its rectangles fall inside its window
        programs,     // nothing told: the program's own
    };
    UnitScale scale;
    Basis basis = Basis::programs;

    bool operator==(const ScaleChoice&) const = default;
};

// The program's logical coordinates over the monitors as Qt lays them out: each monitor keeps its
// device top-left as its logical top-left and scales about it, so logical space has gaps where
// device space has none. Points off every monitor go by the nearest one.
struct MonitorLayout {
    struct Monitor {
        QRect device;           // device pixels
        QPointF logicalTopLeft; // the program's logical coordinates
        qreal ratio = 1;        // device pixels per logical unit
    };
    std::vector<Monitor> monitors;
    qreal ratio = 1; // the program's own, where there is no monitor

    QPointF toLogical(QPointF device) const;
    // By the monitor that holds the rectangle's centre.
    QRectF toLogical(const QRectF& device) const;

private:
    const Monitor* holding(QPointF device) const;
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
    // The scale and origin of a window that reports `extents` on the bus.
    static std::optional<UnitScale> measure(const QRect& extents, const WindowGeometry& window);
    // Whether every rectangle lies inside `window` at that scale.
    static bool places(const UnitScale& scale, const std::vector<QRect>& rects, const QRect& window);
    // The scale at which every rectangle lies inside `window`: `ownRatio` when it does, else the
    // one other scale that does. Absent when none or several do.
    static std::optional<qreal> fitting(const std::vector<QRect>& rects, const QRect& window, qreal ownRatio);
    // The measured scale, else the application's last measured one, else the fitting one, else
    // the program's own.
    static ScaleChoice choose(const WindowScale& reading, const std::vector<QRect>& rects, qreal ownRatio);
    // Extents at that scale in the program's logical coordinates.
    static QRect toLogical(const QRect& extents, const UnitScale& scale, const MonitorLayout& layout);
};

} // namespace ondrila
