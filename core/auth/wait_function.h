#pragma once

#include "core/async/sleep.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <stop_token>

namespace ondrila {

// How the accounts subsystem waits on the monotonic clock: sleepFor in the program, a sleeper
// the test controls in tests. Gives true once the time has passed, false when stopped first.
using WaitFunction = std::function<QCoro::Task<bool>(std::chrono::milliseconds, std::stop_token)>;

} // namespace ondrila
