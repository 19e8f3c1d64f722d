// Pins down how QCoro 0.8 treats a task whose handle is dropped while it is suspended: the kit's
// fire-and-forget coroutines and Job::start rely on it.
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct FrameProbe {
    bool* freed;
    ~FrameProbe() { *freed = true; }
};

struct Trace {
    bool started = false;
    bool reachedEnd = false;
    bool frameFreed = false;
};

QCoro::Task<> runPastTimer(QTimer& timer, Trace& trace, bool throwAtEnd)
{
    FrameProbe probe{&trace.frameFreed};
    trace.started = true;
    co_await timer;
    trace.reachedEnd = true;
    if (throwAtEnd)
        throw std::runtime_error("nobody awaits this");
}

TEST(QCoroTaskTest, DroppedHandleOfSuspendedTaskRunsToItsEndAndFreesItsFrame)
{
    for (const bool throwAtEnd : {false, true}) {
        SCOPED_TRACE(throwAtEnd ? "ends with an exception" : "ends normally");
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(0);
        Trace trace;
        {
            auto task = runPastTimer(timer, trace, throwAtEnd);
            EXPECT_TRUE(trace.started); // tasks start eagerly
            EXPECT_FALSE(task.isReady());
        }
        EXPECT_FALSE(trace.frameFreed);

        // The exception of a task nobody awaits is dropped without a trace.
        ASSERT_TRUE(QTest::qWaitFor([&] { return trace.frameFreed; }, 5000));
        EXPECT_TRUE(trace.reachedEnd);
    }
}

} // namespace
