#pragma once

#include "platform/desktop/secure_input_probe.h"

namespace ondrila {

class FakeSecureInputProbe : public SecureInputProbe {
public:
    bool active = false;
    bool isActive() const override { return active; }
};

} // namespace ondrila
