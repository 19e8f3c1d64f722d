#pragma once

#include "core/async/sleep.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <stop_token>

namespace ondrila {

// How a component waits: sleepFor in the program, a sleeper the test controls in tests. Gives
// true once the time has passed, false when stopped first.
using SleepFunction = std::function<QCoro::Task<bool>(std::chrono::milliseconds, std::stop_token)>;

} // namespace ondrila
