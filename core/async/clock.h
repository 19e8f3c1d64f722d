#pragma once

#include <chrono>

namespace ondrila {

// The monotonic clock that timing decisions read, so that tests can set the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::steady_clock::time_point now() const = 0;

    // The process-wide real clock.
    static const Clock& steady();
};

class SteadyClock final : public Clock {
public:
    std::chrono::steady_clock::time_point now() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::chrono::steady_clock::time_point start = {});

    std::chrono::steady_clock::time_point now() const override;
    void setNow(std::chrono::steady_clock::time_point time);
    void advance(std::chrono::steady_clock::duration duration);

private:
    std::chrono::steady_clock::time_point now_;
};

} // namespace ondrila
