#pragma once

#include "platform/windows/mouse_down_monitor.h"

namespace ondrila {

class FakeMouseDownMonitor : public MouseDownMonitor {
public:
    std::function<void(QPointF)> handler;

    void setHandler(std::function<void(QPointF)> onMouseDown) override { handler = std::move(onMouseDown); }

    // A press of the left or right button at a point of the root window (device pixels, y down).
    void click(QPointF at)
    {
        if (handler)
            handler(at);
    }
};

} // namespace ondrila
