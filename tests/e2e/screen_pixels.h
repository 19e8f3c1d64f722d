#pragma once

#include <QImage>
#include <QRect>

#include <chrono>
#include <optional>

using Display = struct _XDisplay;

namespace ondrila::e2e {

// What the screen shows, read back from the X server: the pixels a person sees, whether or not a
// window has been mapped or has reported drawing. With a compositor running, that is the
// compositor's output.
class ScreenPixels {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    ScreenPixels();
    ~ScreenPixels();
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // The whole screen, or an area of it; a null image when it cannot be read.
    QImage grab() const;
    QImage grab(const QRect& area) const;

    // The first moment that `area` shows something drawn over `before` (what the same area showed
    // earlier), reading it back again and again for up to the timeout. A uniform fill, such as the
    // background a window is given at its map before it has drawn, is not a drawing.
    std::optional<TimePoint> waitForDrawing(const QRect& area, const QImage& before,
                                            std::chrono::milliseconds timeout) const;
    // Whether `now` shows a drawing over `before`: enough pixels changed, in more than a few colours.
    static bool showsDrawing(const QImage& before, const QImage& now);

private:
    Display* m_display = nullptr;
};

} // namespace ondrila::e2e
