#pragma once

#include "platform/desktop/running_applications.h"

namespace ondrila {

class FakeRunningApplications : public RunningApplications {
public:
    std::vector<RunningApplication> applications;

    std::vector<RunningApplication> regular() const override { return applications; }
};

} // namespace ondrila
