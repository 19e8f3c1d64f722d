#pragma once

#include "platform/accessibility/accessibility_status.h"

namespace ondrila {

// Answers at once with `enabled`.
class FakeAccessibilityStatus : public AccessibilityStatus {
public:
    bool enabled = false;
    bool enableSucceeds = true;
    int enableCalls = 0;
    int updates = 0;

    bool isEnabled() const override { return enabled; }
    void update() override { ++updates; }
    QCoro::Task<bool> enable() override
    {
        ++enableCalls;
        enabled = enabled || enableSucceeds;
        co_return enabled;
    }
};

} // namespace ondrila
