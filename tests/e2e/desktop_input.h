#pragma once

#include <QPoint>
#include <QRect>

#include <chrono>
#include <optional>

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
    // The screen rectangle of the process's window that a click at the point would reach, if one
    // would: the X server looks at each window's shape, so a panel still growing into its place
    // lets clicks through to what lies below.
    std::optional<QRect> windowAt(QPoint point, qint64 pid) const;

private:
    void clickButton(QPoint point, unsigned int button);
    TimePoint send(const char* key, bool down);

    Display* m_display = nullptr;
};

} // namespace ondrila::e2e
