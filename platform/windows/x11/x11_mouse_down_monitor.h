#pragma once

#include "platform/windows/mouse_down_monitor.h"

#include <QByteArray>

#include <memory>

class QSocketNotifier;

namespace ondrila {

// Sees presses of buttons 1 and 3 through the X server's RECORD extension, over two connections
// of its own to the display (one sets the recording up, the other receives it) read on the main
// thread. The server records each press as the device makes it, with the point where it was
// made, whether or not another client grabbed the pointer, and for this program's own windows
// too. A client that holds the pointer frozen, as a window manager does after a click in another
// application's window until it has decided where the click goes, holds back the position that a
// query of the pointer reports, but not the recorded presses. Each press is recorded once, from
// the master device. The wheel (buttons 4 to 7) and the middle button are ignored.
class X11MouseDownMonitor : public MouseDownMonitor {
public:
    // An empty display name means $DISPLAY. Without a display or RECORD it reports nothing.
    explicit X11MouseDownMonitor(const QByteArray& displayName = {});
    ~X11MouseDownMonitor() override;

    bool isAvailable() const;
    void setHandler(std::function<void(QPointF at)> onMouseDown) override;

private:
    struct Connection;

    void readPresses();

    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void(QPointF)> m_handler;
};

} // namespace ondrila
