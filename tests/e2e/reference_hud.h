#pragma once

#include "tests/e2e/desktop_input.h"
#include "tests/e2e/panel_watch.h"
#include "tests/e2e/screen_pixels.h"

#include <QProcess>
#include <QRect>
#include <QRegion>
#include <QString>

#include <chrono>
#include <optional>

namespace ondrila::e2e {

// The benchmarks' reference panel: a plain X client of its own (ondrila-reference-hud) that maps
// a window of a given place and shape when its key is tapped, and draws it once exposed. Shown
// and measured the way the program's HUD is: the key pressed by XTest, the drawing read back from
// the screen.
class ReferenceHud {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    struct Sample {
        TimePoint down;        // the key pressed
        TimePoint keyArrived;  // its release read by the reference
        TimePoint mapped;      // its window mapped, as the X server reported it
        TimePoint drawn;       // its drawing first read back from the screen
    };

    // `shape` in the window's coordinates, empty for the whole window; a drawing delayed by
    // `drawAfter` after each expose shows the measurement waits for the drawing.
    ReferenceHud(QRect place, const QRegion& shape, std::chrono::milliseconds drawAfter = {});
    ~ReferenceHud();

    // Started with its key grabbed; otherwise false with the reason in `why`.
    bool start(QString& why);
    // Taps its key and waits until its window is drawn on the screen.
    std::optional<Sample> show(DesktopInput& input, const ScreenPixels& pixels);
    // Taps its key again and waits until its window has left the screen.
    bool hide(DesktopInput& input);

    qint64 pid() const { return m_process.processId(); }

private:
    static TimePoint tap(DesktopInput& input);
    // When the reference read its key's release, as it reports it.
    std::optional<TimePoint> keyArrival();

    QRect m_place;
    QStringList m_arguments;
    QProcess m_process;
    PanelWatch m_watch;
    unsigned long m_window = 0;
};

} // namespace ondrila::e2e
