#pragma once

#include "platform/desktop/login_item.h"

namespace ondrila {

class FakeLoginItem : public LoginItem {
public:
    bool enabled = false;
    bool enableSucceeds = true;
    int enableCalls = 0;
    bool disableSucceeds = true;
    int disableCalls = 0;

    bool isEnabled() const override { return enabled; }
    bool enable() override
    {
        ++enableCalls;
        enabled = enabled || enableSucceeds;
        return enableSucceeds;
    }
    bool disable() override
    {
        ++disableCalls;
        enabled = enabled && !disableSucceeds;
        return disableSucceeds;
    }
};

} // namespace ondrila
