#pragma once

#include <QPoint>

#include <chrono>

using Display = struct _XDisplay;

namespace ondrila::e2e {

// A person's keyboard and mouse, through XTest on a connection of its own. Key names are X keysym
// names ("Control_R", "Shift_L", "space", "Escape"). Every call reaches the X server before it
// returns, and returns the moment it was sent.
class DesktopInput {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    DesktopInput();
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    bool isOpen() const { return m_display != nullptr; }

    TimePoint press(const char* key);
    TimePoint release(const char* key);
    // Presses and releases at once.
    TimePoint tap(const char* key);
    // Moves the pointer to a point of the screen and clicks its left button there.
    void click(QPoint point);
    // The same with the right button.
    void rightClick(QPoint point);
    // Whether a click at the point would reach a window of the process. The X server looks at
    // each window's shape: a panel of the process still growing in over the point lets the click
    // through to the window below, so the point is not reached until the panel takes it.
    bool reaches(QPoint point, qint64 pid) const;

private:
    void clickButton(QPoint point, unsigned int button);
    TimePoint send(const char* key, bool down);

    Display* m_display = nullptr;
};

} // namespace ondrila::e2e
