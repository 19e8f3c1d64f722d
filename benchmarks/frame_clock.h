#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace ondrila::bench {

// Times a user's action to its frame on the X server: the action, what it leads to on the event
// loop (layouts, replies, timers due), the window's backing store painted and flushed, and a round
// trip to the X server, which answers only once it has taken the frame. The time ends with the
// first frame painted once `shown` holds, the state the action leads to; what runs after that
// frame, in the same pass of the event loop, is no part of it.
class FrameClock : public QObject {
public:
    // `window` is shown on an X display (the xcb platform).
    explicit FrameClock(QWidget& window);
    ~FrameClock() override;

    // Milliseconds from `action` to the frame; none when no such frame comes within `patience`.
    std::optional<double> time(const std::function<void()>& action, const std::function<bool()>& shown,
                               std::chrono::milliseconds patience = std::chrono::seconds(5));

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    std::function<bool()> m_shown;
    bool m_timing = false;
    bool m_framePainted = false;
    bool m_inFrame = false; // the window's update request, painting and flushing the frame, runs
    std::optional<std::chrono::steady_clock::time_point> m_frameOut;
};

} // namespace ondrila::bench
