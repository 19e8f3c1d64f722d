#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <stop_token>
#include <utility>

namespace ondrila {

// Holds one running coroutine with the stop source that cancels it.
//
// Starting a new job replaces the held one without cancelling it: the old coroutine runs on to
// its end, and its stop source is dropped, so nothing can stop it any more.
template<typename T = void>
class Job {
public:
    // Calls `makeTask(std::stop_token)`, which returns the job's QCoro::Task<T>.
    template<typename F>
    void start(F&& makeTask)
    {
        std::stop_source source;
        QCoro::Task<T> task = std::invoke(std::forward<F>(makeTask), source.get_token());
        source_.swap(source); // the old source ends with `source`
        task_ = std::move(task);
    }

    // Requests a stop on the held job and drops it.
    void cancel()
    {
        source_.request_stop();
        reset();
    }

    // Drops the held job without cancelling it.
    void reset()
    {
        task_.reset();
        std::stop_source(std::nostopstate).swap(source_);
    }

    bool isActive() const { return task_ && !task_->isReady(); }

    // The held job's token; a token that never stops when no job is held.
    std::stop_token stopToken() const { return source_.get_token(); }

    // Waits for the held job to end and gives its result or rethrows its exception. A job must be
    // held; the result is moved out, so await it once.
    QCoro::Task<T> result()
    {
        Q_ASSERT(task_);
        co_return co_await *task_;
    }

private:
    std::optional<QCoro::Task<T>> task_;
    // Swapped, never move-assigned: libstdc++ 12's move assignment keeps the old source counted,
    // so the tokens of a dropped job would still claim that a stop is possible.
    std::stop_source source_{std::nostopstate};
};

} // namespace ondrila
