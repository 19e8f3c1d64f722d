#pragma once

#include "core/async/channel.h"
#include "tests/core/async/task_wait.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace ondrila::test {

template<typename T>
QCoro::Task<std::vector<T>> readToEnd(std::shared_ptr<Channel<T>> channel)
{
    std::vector<T> values;
    while (std::optional<T> value = co_await channel->next())
        values.push_back(*value);
    co_return values;
}

// Every value of a stream that ends within a few seconds; a failure when it doesn't end.
template<typename T>
std::vector<T> valuesUntilEnd(std::shared_ptr<Channel<T>> channel)
{
    auto task = readToEnd(std::move(channel));
    EXPECT_TRUE(finishes(task)) << "the stream did not end";
    return task.isReady() ? QCoro::waitFor(task) : std::vector<T>{};
}

} // namespace ondrila::test
