#pragma once

#include "tests/support/sound_server.h"
#include "tests/support/stopped_process.h"

namespace ondrila::test {

// The test run's sound server, stopped (see StoppedProcess).
class StoppedSoundServer : public StoppedProcess {
public:
    StoppedSoundServer()
        : StoppedProcess(soundServerPid())
    {
    }
};

} // namespace ondrila::test
