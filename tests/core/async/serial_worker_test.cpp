#include "core/async/serial_worker.h"

#include "tests/core/async/task_wait.h"

#include <QThread>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace ondrila {
namespace {

struct Seen {
    int index;
    QString objectName;
    QByteArray osName;
    bool alone;
};

Seen lookAround(int index, std::atomic<int>& running, std::vector<int>& order)
{
    const bool alone = ++running == 1;
    order.push_back(index);
    char osName[16] = {};
    pthread_getname_np(pthread_self(), osName, sizeof osName);
    Seen seen{index, QThread::currentThread()->objectName(), QByteArray(osName), alone};
    --running;
    return seen;
}

TEST(SerialWorkerTest, RunsJobsOneAtATimeInOrderOnItsNamedThread)
{
    // The OS name is longer than Linux keeps.
    SerialWorker worker(QStringLiteral("Ondrila test worker"), QByteArrayLiteral("ondrila-testworker"));
    std::atomic<int> running = 0;
    std::vector<int> order;
    std::vector<QCoro::Task<Seen>> jobs;
    for (int index = 0; index < 20; ++index)
        jobs.push_back(worker.run([index, &running, &order] { return lookAround(index, running, order); }));

    for (int index = 0; index < 20; ++index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(test::finishes(jobs[index]));
        const Seen seen = QCoro::waitFor(jobs[index]);
        EXPECT_EQ(seen.index, index);
        EXPECT_EQ(seen.objectName, QStringLiteral("Ondrila test worker"));
        EXPECT_EQ(seen.osName, QByteArrayLiteral("ondrila-testwor"));
        EXPECT_TRUE(seen.alone);
    }
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
}

TEST(SerialWorkerTest, ResultsAndExceptionsComeBackOnTheCallersThread)
{
    SerialWorker worker(QStringLiteral("Ondrila test worker"), QByteArrayLiteral("ondrila-test"));
    QThread* const caller = QThread::currentThread();
    struct Outcome {
        QThread* ranOn = nullptr;
        QThread* resumedOn = nullptr;
        bool threw = false;
    };
    auto call = [&](bool fail) -> QCoro::Task<Outcome> {
        Outcome outcome;
        const std::string failure = "job failed";
        auto job = [fail, failure] {
            if (fail)
                throw std::runtime_error(failure);
            return QThread::currentThread();
        };
        try {
            outcome.ranOn = co_await worker.run(std::move(job));
        } catch (const std::runtime_error&) {
            outcome.threw = true;
        }
        outcome.resumedOn = QThread::currentThread();
        co_return outcome;
    };

    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "job throws" : "job returns");
        auto task = call(fail);
        ASSERT_TRUE(test::finishes(task));
        const Outcome outcome = QCoro::waitFor(task);
        EXPECT_EQ(outcome.threw, fail);
        if (!fail) {
            EXPECT_NE(outcome.ranOn, caller);
            EXPECT_NE(outcome.ranOn, nullptr);
        }
        EXPECT_EQ(outcome.resumedOn, caller);
    }
}

TEST(SerialWorkerTest, DestroyingTheWorkerRunsTheQueuedJobsFirst)
{
    std::vector<int> ran; // touched by the worker thread only until it has stopped
    std::vector<QCoro::Task<>> jobs;
    {
        SerialWorker worker(QStringLiteral("Ondrila test worker"), QByteArrayLiteral("ondrila-test"));
        for (int index = 0; index < 50; ++index)
            jobs.push_back(worker.run([index, &ran] { ran.push_back(index); }));
    }

    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(ran, expected);
    for (const auto& job : jobs)
        ASSERT_TRUE(test::finishes(job));
}

// The end of the process stops every worker: a job under way ends on its stop token, the jobs
// queued behind it and those posted later never run, and a job that outlives the limit is told.
TEST(SerialWorkerTest, StoppingEveryWorkerDropsTheQueuedJobsAndTellsWhetherEachThreadEnded)
{
    using namespace std::chrono_literals;
    SerialWorker first(QStringLiteral("Ondrila test worker"), QByteArrayLiteral("ondrila-first"));
    SerialWorker second(QStringLiteral("Ondrila test worker"), QByteArrayLiteral("ondrila-second"));
    std::atomic<int> began = 0;
    std::atomic<int> sawTheStop = 0;
    std::atomic<int> queuedRan = 0;
    for (SerialWorker* worker : {&first, &second}) {
        worker->post([&, stop = worker->stopToken()] {
            ++began;
            const auto giveUp = std::chrono::steady_clock::now() + 10s;
            while (!stop.stop_requested() && std::chrono::steady_clock::now() < giveUp)
                QThread::msleep(1);
            sawTheStop += stop.stop_requested();
        });
        worker->post([&] { ++queuedRan; });
    }
    while (began < 2)
        QThread::msleep(1);

    EXPECT_TRUE(SerialWorker::stopAll(5s));
    EXPECT_EQ(sawTheStop, 2);
    first.post([&] { ++queuedRan; });
    QThread::msleep(20);
    EXPECT_EQ(queuedRan, 0);

    SerialWorker late(QStringLiteral("Ondrila test worker"), QByteArrayLiteral("ondrila-late"));
    late.post([] { QThread::msleep(300); });
    QThread::msleep(20);
    EXPECT_FALSE(SerialWorker::stopAll(50ms)) << "the job under way outlived the limit";
}

} // namespace
} // namespace ondrila
