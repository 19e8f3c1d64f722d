#include "core/async/sleep.h"

#include "tests/core/async/task_wait.h"

#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

struct Sleeper {
    QThread* resumedOn = nullptr;
    bool tailRan = false;
};

QCoro::Task<> sleepThenRunTail(std::chrono::milliseconds duration, std::stop_token stop, Sleeper& sleeper)
{
    const bool slept = co_await sleepFor(duration, std::move(stop));
    sleeper.resumedOn = QThread::currentThread();
    if (!slept)
        co_return;
    sleeper.tailRan = true;
}

TEST(SleepTest, StopWakesTheSleeperOnItsOwnThreadAndSkipsTheTail)
{
    struct Case {
        const char* name;
        bool stopBeforeTheCall;
        std::function<void(std::stop_source&)> stopWhileSleeping;
    };
    const std::vector<Case> cases = {
        {"stop requested before the call", true, [](std::stop_source&) {}},
        {"stop from the sleeper's thread",
         false,
         [](std::stop_source& source) { QTimer::singleShot(0, [&source] { source.request_stop(); }); }},
        {"stop from another thread",
         false,
         [](std::stop_source& source) { std::thread([&source] { source.request_stop(); }).join(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::stop_source source;
        if (c.stopBeforeTheCall)
            source.request_stop();
        Sleeper sleeper;

        auto task = sleepThenRunTail(60s, source.get_token(), sleeper);
        EXPECT_EQ(task.isReady(), c.stopBeforeTheCall);
        c.stopWhileSleeping(source);

        ASSERT_TRUE(test::finishes(task));
        EXPECT_EQ(sleeper.resumedOn, QThread::currentThread());
        EXPECT_FALSE(sleeper.tailRan);
    }
}

TEST(SleepTest, SleepThatIsNotStoppedReturnsTrue)
{
    std::stop_source source;
    Sleeper sleeper;

    auto task = sleepThenRunTail(1ms, source.get_token(), sleeper);

    ASSERT_TRUE(test::finishes(task));
    EXPECT_TRUE(sleeper.tailRan);
}

} // namespace
} // namespace ondrila
