#pragma once

#include "core/async/thread_resumer.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QThread>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>

namespace ondrila {

// One named thread that runs blocking jobs one at a time, in the order they were submitted.
// Destroying the worker runs the jobs already queued, then stops the thread; stopAll() drops them.
class SerialWorker {
public:
    // The OS name is cut to the 15 characters Linux keeps.
    SerialWorker(QString objectName, QByteArray osThreadName);
    ~SerialWorker();

    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Runs `f()` on the worker thread and resumes the caller on its own thread with the result,
    // or rethrows what `f` threw. A lambda that captures by value must be made before the
    // co_await (`auto job = [text] {...}; co_await worker.run(std::move(job));`): g++ 12 frees
    // such a lambda twice when it is built inside a co_await expression.
    template<typename F>
    QCoro::Task<std::invoke_result_t<F&>> run(F f);

    // Queues `job` and returns at once; nobody hears when it ends.
    void post(std::function<void()> job);

    // Requested when the worker is stopped: a long job ends early on it.
    std::stop_token stopToken() const { return stop_.get_token(); }

    // For the end of the process: stops every worker. The jobs not yet begun are dropped, and so
    // is any job submitted later; the thread ends after the job under way. Waits for every thread
    // `limit` at most; false when one still runs. A caller of run() whose job was dropped is never
    // resumed.
    static bool stopAll(std::chrono::milliseconds limit);

private:
    class JobAwaiter;

    std::stop_source stop_;
    QThread thread_;
    std::unique_ptr<QObject> context_; // lives on the worker thread
};

class SerialWorker::JobAwaiter {
public:
    JobAwaiter(SerialWorker& worker, std::function<void()> job);

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> caller);
    void await_resume();

private:
    SerialWorker& worker_;
    std::function<void()> job_;
    std::exception_ptr error_;
    std::optional<ThreadResumer> resumer_;
};

template<typename F>
QCoro::Task<std::invoke_result_t<F&>> SerialWorker::run(F f)
{
    // Each job is made before its co_await, for the g++ 12 fault described at run().
    using R = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<R>) {
        std::function<void()> job = [&f] { f(); };
        co_await JobAwaiter(*this, std::move(job));
    } else {
        std::optional<R> result;
        std::function<void()> job = [&] { result.emplace(f()); };
        co_await JobAwaiter(*this, std::move(job));
        co_return std::move(*result);
    }
}

} // namespace ondrila
