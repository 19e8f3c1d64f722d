#include "core/async/job.h"

#include "core/async/sleep.h"
#include "tests/core/async/task_wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

struct Sleep {
    bool slept = false;
    bool ended = false;
};

QCoro::Task<> sleepingJob(std::chrono::milliseconds duration, std::stop_token stop, Sleep& sleep)
{
    sleep.slept = co_await sleepFor(duration, std::move(stop));
    sleep.ended = true;
}

QCoro::Task<> idleJob(std::stop_token stop)
{
    co_await sleepFor(60s, std::move(stop));
}

QCoro::Task<int> answerAfterSleep(std::stop_token stop, bool fail)
{
    if (const bool slept = co_await sleepFor(0ms, std::move(stop)); !slept)
        co_return -1;
    if (fail)
        throw std::runtime_error("job failed");
    co_return 42;
}

TEST(JobTest, ReplacedOrResetJobIsNotCancelledAndRunsOn)
{
    struct Case {
        const char* name;
        std::function<void(Job<>&)> dropFirstJob;
    };
    const std::vector<Case> cases = {
        {"replaced by a new job", [](Job<>& job) { job.start(idleJob); }},
        {"reset", [](Job<>& job) { job.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Job<> job;
        Sleep first;
        job.start([&first](std::stop_token stop) { return sleepingJob(0ms, stop, first); });
        const std::stop_token firstToken = job.stopToken();

        c.dropFirstJob(job);

        EXPECT_FALSE(firstToken.stop_requested());
        EXPECT_FALSE(firstToken.stop_possible()); // its stop source went with it
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.ended; }, 5000));
        EXPECT_TRUE(first.slept);
        job.cancel(); // ends the idle replacement
    }
}

TEST(JobTest, CancelStopsTheJobAndDropsIt)
{
    Job<> job;
    Sleep sleep;
    job.start([&sleep](std::stop_token stop) { return sleepingJob(60s, stop, sleep); });
    ASSERT_TRUE(job.isActive());
    const std::stop_token token = job.stopToken();

    job.cancel();

    EXPECT_TRUE(token.stop_requested());
    EXPECT_FALSE(job.isActive());
    EXPECT_FALSE(job.stopToken().stop_possible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sleep.ended; }, 5000));
    EXPECT_FALSE(sleep.slept);
}

TEST(JobTest, ResultGivesTheValueOrRethrowsAndTheJobIsInactiveOnceEnded)
{
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "job throws" : "job returns");
        Job<int> job;
        job.start([fail](std::stop_token stop) { return answerAfterSleep(stop, fail); });
        EXPECT_TRUE(job.isActive());
        bool threw = false;
        auto awaitResult = [&]() -> QCoro::Task<int> {
            try {
                co_return co_await job.result();
            } catch (const std::runtime_error&) {
                threw = true;
                co_return 0;
            }
        };

        auto result = awaitResult();

        ASSERT_TRUE(test::finishes(result));
        EXPECT_FALSE(job.isActive());
        EXPECT_EQ(threw, fail);
        EXPECT_EQ(QCoro::waitFor(result), fail ? 0 : 42);
    }
}

} // namespace
} // namespace ondrila
