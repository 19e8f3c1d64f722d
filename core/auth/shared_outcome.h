#pragma once

#include "core/async/channel.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace ondrila {

// One result that any number of coroutines wait for: each waiter gets a copy of the value or
// the same exception. Waiters keep the object alive through their std::shared_ptr. Main thread.
template<typename T>
class SharedOutcome {
public:
    void succeed(T value)
    {
        value_ = std::move(value);
        wakeAll();
    }

    void fail(std::exception_ptr error)
    {
        error_ = std::move(error);
        wakeAll();
    }

    QCoro::Task<T> wait()
    {
        if (!isDone()) {
            auto wake = Channel<bool>::create();
            waiters_.push_back(wake);
            co_await wake->next();
        }
        if (error_)
            std::rethrow_exception(error_);
        T value = *value_;
        co_return value;
    }

private:
    bool isDone() const { return value_.has_value() || error_ != nullptr; }

    void wakeAll()
    {
        for (const auto& waiter : std::exchange(waiters_, {}))
            waiter->finish();
    }

    std::optional<T> value_;
    std::exception_ptr error_;
    std::vector<std::shared_ptr<Channel<bool>>> waiters_;
};

} // namespace ondrila
