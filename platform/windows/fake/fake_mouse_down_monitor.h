#pragma once

#include "platform/windows/mouse_down_monitor.h"

namespace ondrila {

class FakeMouseDownMonitor : public MouseDownMonitor {
public:
    std::function<void()> handler;

    void setHandler(std::function<void()> onMouseDown) override { handler = std::move(onMouseDown); }

    // A press of the left or right button.
    void click()
    {
        if (handler)
            handler();
    }
};

} // namespace ondrila
