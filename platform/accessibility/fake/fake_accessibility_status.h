#pragma once

#include "platform/accessibility/accessibility_status.h"

namespace ondrila {

class FakeAccessibilityStatus : public AccessibilityStatus {
public:
    bool enabled = false;
    bool enableSucceeds = true;
    int enableCalls = 0;
    mutable int reads = 0;

    bool isEnabled() const override
    {
        ++reads;
        return enabled;
    }
    bool enable() override
    {
        ++enableCalls;
        enabled = enabled || enableSucceeds;
        return enableSucceeds;
    }
};

} // namespace ondrila
