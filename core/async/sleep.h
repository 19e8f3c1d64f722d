#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <stop_token>

namespace ondrila {

// Sleeps on the monotonic clock. Gives true once the time has passed, false as soon as a stop is
// requested (at once if it already was); a stop from another thread wakes the sleeper on its own
// thread. Usage: `if (const bool slept = co_await sleepFor(delay, stop); !slept) co_return;`
// Bind the result first: g++ 12 miscompiles a co_await written straight into an if or while
// condition (`if (!co_await ...)`), and the coroutine crashes when it resumes.
[[nodiscard]] QCoro::Task<bool> sleepFor(std::chrono::milliseconds duration, std::stop_token stop);

// How a component waits: sleepFor in the program, a sleeper the test controls in tests.
using SleepFunction = std::function<QCoro::Task<bool>(std::chrono::milliseconds, std::stop_token)>;

} // namespace ondrila
