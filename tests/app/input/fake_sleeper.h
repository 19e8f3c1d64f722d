#pragma once

#include "core/async/sleep.h"
#include "core/async/channel.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace ondrila::test {

// Sleeps that end only when the test says so; a stop ends them at once, as sleepFor does.
class FakeSleeper {
public:
    struct Sleep {
        std::chrono::milliseconds duration;
        std::shared_ptr<Channel<bool>> wake;
        bool ended = false;
    };

    SleepFunction function()
    {
        return [this](std::chrono::milliseconds duration, std::stop_token stop) { return sleep(duration, std::move(stop)); };
    }

    // The sleeps begun so far, ended or not.
    const std::vector<std::shared_ptr<Sleep>>& sleeps() const { return m_sleeps; }
    int pending() const
    {
        int count = 0;
        for (const auto& sleep : m_sleeps)
            count += sleep->ended ? 0 : 1;
        return count;
    }
    // Lets the newest sleep's time pass, and the sleeper go on.
    void elapse()
    {
        m_sleeps.back()->wake->send(true);
        QCoreApplication::processEvents();
    }

private:
    QCoro::Task<bool> sleep(std::chrono::milliseconds duration, std::stop_token stop)
    {
        auto entry = std::make_shared<Sleep>(Sleep {duration, Channel<bool>::create()});
        m_sleeps.push_back(entry);
        const std::optional<bool> woke = co_await entry->wake->next(stop);
        entry->ended = true;
        co_return woke.has_value();
    }

    std::vector<std::shared_ptr<Sleep>> m_sleeps;
};

} // namespace ondrila::test
