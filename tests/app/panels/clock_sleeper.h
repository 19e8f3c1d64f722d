#pragma once

#include "core/async/sleep.h"
#include "core/async/channel.h"
#include "core/async/clock.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace ondrila::test {

// Sleeps on a manual clock: each one ends when the clock has been advanced past its deadline,
// or at once on a stop.
class ClockSleeper {
public:
    ManualClock clock;

    SleepFunction function()
    {
        return [this](std::chrono::milliseconds duration, std::stop_token stop) {
            return sleep(duration, std::move(stop));
        };
    }

    // Moves the clock on and lets every sleep whose time has come go on.
    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        for (const auto& pending : m_sleeps) {
            if (!pending->woken && pending->deadline <= clock.now()) {
                pending->woken = true;
                pending->wake->send(true);
            }
        }
        QCoreApplication::processEvents();
    }

private:
    struct Sleep {
        std::chrono::steady_clock::time_point deadline;
        std::shared_ptr<Channel<bool>> wake;
        bool woken = false;
    };

    QCoro::Task<bool> sleep(std::chrono::milliseconds duration, std::stop_token stop)
    {
        auto entry = std::make_shared<Sleep>(Sleep {clock.now() + duration, Channel<bool>::create()});
        m_sleeps.push_back(entry);
        const std::optional<bool> woke = co_await entry->wake->next(stop);
        co_return woke.has_value();
    }

    std::vector<std::shared_ptr<Sleep>> m_sleeps;
};

} // namespace ondrila::test
