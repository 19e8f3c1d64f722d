#pragma once

#include "platform/windows/mouse_down_monitor.h"

#include <QByteArray>

#include <memory>

class QSocketNotifier;

namespace ondrila {

// Sees presses of buttons 1 and 3 through XInput2 raw events on the root window, over a
// connection of its own to the display read on the main thread. Raw events come whether or not
// another client grabbed the pointer, and for this program's own windows too. Each press comes
// once from the device that made it and again from its master device; only the device's own
// copy counts. The wheel (buttons 4 to 7) and the middle button are ignored.
class X11MouseDownMonitor : public MouseDownMonitor {
public:
    // An empty display name means $DISPLAY. Without a display or XInput 2.2 it reports nothing.
    explicit X11MouseDownMonitor(const QByteArray& displayName = {});
    ~X11MouseDownMonitor() override;

    bool isAvailable() const;
    void setHandler(std::function<void()> onMouseDown) override;

private:
    struct Connection;

    void readEvents();

    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_handler;
};

} // namespace ondrila
