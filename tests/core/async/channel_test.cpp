#include "core/async/channel.h"

#include "tests/core/async/task_wait.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace ondrila {
namespace {

using IntChannel = Channel<int>;

struct Drained {
    std::vector<int> values;
    bool threw = false;
};

QCoro::Task<Drained> drain(std::shared_ptr<IntChannel> channel)
{
    Drained drained;
    try {
        while (const std::optional<int> value = co_await channel->next())
            drained.values.push_back(*value);
    } catch (const std::runtime_error&) {
        drained.threw = true;
    }
    co_return drained;
}

Drained drainNow(std::shared_ptr<IntChannel> channel)
{
    auto task = drain(std::move(channel));
    EXPECT_TRUE(test::finishes(task));
    return task.isReady() ? QCoro::waitFor(task) : Drained{};
}

TEST(ChannelTest, ValuesFromManyProducerThreadsArriveInEachProducersOrderOnTheConsumersThread)
{
    struct Tagged {
        int producer;
        int sequence;
    };
    constexpr int producers = 4;
    constexpr int valuesEach = 500;
    auto channel = Channel<Tagged>::create();
    std::vector<QThread*> resumedOn;
    auto consume = [&]() -> QCoro::Task<std::vector<Tagged>> {
        std::vector<Tagged> received;
        while (const std::optional<Tagged> value = co_await channel->next()) {
            received.push_back(*value);
            resumedOn.push_back(QThread::currentThread());
        }
        co_return received;
    };
    auto consumer = consume(); // waiting before anything is sent

    std::thread finisher([channel] {
        std::vector<std::jthread> threads;
        for (int producer = 0; producer < producers; ++producer) {
            threads.emplace_back([channel, producer] {
                for (int sequence = 0; sequence < valuesEach; ++sequence)
                    channel->send({producer, sequence});
            });
        }
        threads.clear();
        channel->finish();
    });

    ASSERT_TRUE(test::finishes(consumer));
    finisher.join();
    const std::vector<Tagged> received = QCoro::waitFor(consumer);
    ASSERT_EQ(received.size(), std::size_t{producers * valuesEach});
    std::vector<int> next(producers, 0);
    for (const Tagged& value : received)
        ASSERT_EQ(value.sequence, next[value.producer]++) << "producer " << value.producer;
    EXPECT_EQ(std::count(resumedOn.begin(), resumedOn.end(), QThread::currentThread()),
              std::ptrdiff_t(resumedOn.size()));
}

TEST(ChannelTest, BufferingDecidesWhatASlowReaderGets)
{
    const std::vector<std::pair<IntChannel::Buffering, std::vector<int>>> cases = {
        {IntChannel::Buffering::unbounded, {1, 2, 3}},
        {IntChannel::Buffering::newest1, {3}},
    };
    for (const auto& [buffering, expected] : cases) {
        SCOPED_TRACE(buffering == IntChannel::Buffering::unbounded ? "unbounded" : "newest1");
        auto channel = IntChannel::create(buffering);
        for (int value : {1, 2, 3})
            channel->send(value);
        channel->finish();

        EXPECT_EQ(drainNow(channel).values, expected);
    }
}

TEST(ChannelTest, EndingDeliversBufferedValuesFirstAndTheFirstEndingStands)
{
    const auto failure = std::make_exception_ptr(std::runtime_error("stream failed"));
    struct Case {
        const char* name;
        std::function<void(IntChannel&)> end;
        bool throws;
    };
    const std::vector<Case> cases = {
        {"finish", [](IntChannel& c) { c.finish(); }, false},
        {"finish with an error", [&](IntChannel& c) { c.finish(failure); }, true},
        {"finish, then with an error", [&](IntChannel& c) { c.finish(); c.finish(failure); }, false},
        {"with an error, then finish", [&](IntChannel& c) { c.finish(failure); c.finish(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto channel = IntChannel::create();
        channel->send(1);
        channel->send(2);
        c.end(*channel);
        channel->send(3); // dropped

        const Drained first = drainNow(channel);
        EXPECT_EQ(first.values, (std::vector<int>{1, 2}));
        EXPECT_EQ(first.threw, c.throws);

        // The error is thrown once; afterwards the stream just stays ended.
        const Drained again = drainNow(channel);
        EXPECT_TRUE(again.values.empty());
        EXPECT_FALSE(again.threw);
    }
}

TEST(ChannelTest, StopEndsTheWaitOnTheConsumersThreadAndLeavesValuesBuffered)
{
    struct Case {
        const char* name;
        bool stopBeforeNext;
        std::function<void(std::stop_source&)> stopWhileWaiting;
        std::vector<int> leftInTheChannel;
    };
    const std::vector<Case> cases = {
        {"stop requested before next", true, [](std::stop_source&) {}, {7, 8}},
        {"stop from another thread",
         false,
         [](std::stop_source& source) { std::thread([&source] { source.request_stop(); }).join(); },
         {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto channel = IntChannel::create();
        std::stop_source source;
        if (c.stopBeforeNext) {
            channel->send(7);
            source.request_stop();
        }
        QThread* resumedOn = nullptr;
        auto take = [&]() -> QCoro::Task<std::optional<int>> {
            std::optional<int> value = co_await channel->next(source.get_token());
            resumedOn = QThread::currentThread();
            co_return value;
        };

        auto taken = take();
        c.stopWhileWaiting(source);

        ASSERT_TRUE(test::finishes(taken));
        EXPECT_EQ(QCoro::waitFor(taken), std::nullopt);
        EXPECT_EQ(resumedOn, QThread::currentThread());
        channel->send(8);
        channel->finish();
        EXPECT_EQ(drainNow(channel).values, c.leftInTheChannel);
    }
}

TEST(ChannelTest, SendRacingAStopResumesTheConsumerOnce)
{
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        auto channel = IntChannel::create();
        std::stop_source source;
        int resumptions = 0;
        auto take = [&]() -> QCoro::Task<> {
            co_await channel->next(source.get_token());
            ++resumptions;
        };
        auto taken = take();

        std::latch go(2);
        std::jthread sender([&] {
            go.arrive_and_wait();
            channel->send(round);
        });
        std::jthread stopper([&] {
            go.arrive_and_wait();
            source.request_stop();
        });
        sender.join();
        stopper.join();

        ASSERT_TRUE(test::finishes(taken));
        QCoreApplication::processEvents();
        ASSERT_EQ(resumptions, 1);
    }
}

} // namespace
} // namespace ondrila
