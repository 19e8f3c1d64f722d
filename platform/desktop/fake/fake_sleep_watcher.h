#pragma once

#include "platform/desktop/sleep_watcher.h"

namespace ondrila {

class FakeSleepWatcher : public SleepWatcher {
public:
    void sleep() { Q_EMIT willSleep(); }
    void wake() { Q_EMIT didWake(); }
};

} // namespace ondrila
