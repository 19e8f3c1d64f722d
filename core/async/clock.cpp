#include "core/async/clock.h"

namespace ondrila {

const Clock& Clock::steady()
{
    static const SteadyClock clock;
    return clock;
}

std::chrono::steady_clock::time_point SteadyClock::now() const
{
    return std::chrono::steady_clock::now();
}

ManualClock::ManualClock(std::chrono::steady_clock::time_point start)
    : now_(start)
{
}

std::chrono::steady_clock::time_point ManualClock::now() const
{
    return now_;
}

void ManualClock::setNow(std::chrono::steady_clock::time_point time)
{
    now_ = time;
}

void ManualClock::advance(std::chrono::steady_clock::duration duration)
{
    now_ += duration;
}

} // namespace ondrila
