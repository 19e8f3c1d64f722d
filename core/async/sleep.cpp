#include "core/async/sleep.h"

#include <QMetaObject>
#include <QTimer>

#include <coroutine>
#include <functional>
#include <memory>

namespace ondrila {
namespace {

class SleepAwaiter {
public:
    using StopCallback = std::stop_callback<std::function<void()>>;

    SleepAwaiter(std::chrono::milliseconds duration, std::stop_token stop)
        : duration_(duration)
        , stop_(std::move(stop))
    {
    }

    bool await_ready() const noexcept { return stop_.stop_requested(); }

    void await_suspend(std::coroutine_handle<> sleeper)
    {
        sleeper_ = sleeper;
        timer_ = std::make_unique<QTimer>();
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setSingleShot(true);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { wake(true); });
        // The stop may come from any thread: hand it to the timer's thread.
        stopCallback_ = std::make_unique<StopCallback>(stop_, [this] {
            QMetaObject::invokeMethod(timer_.get(), [this] { wake(false); }, Qt::QueuedConnection);
        });
        timer_->start(duration_);
    }

    bool await_resume() const noexcept { return elapsed_; }

private:
    // Runs on the sleeper's thread. The first of timeout and stop wins: the sleeper goes on at once
    // and destroys this awaiter, and with it the timer and any wake-up still pending.
    void wake(bool elapsed)
    {
        elapsed_ = elapsed;
        sleeper_.resume();
    }

    std::chrono::milliseconds duration_;
    std::stop_token stop_;
    std::coroutine_handle<> sleeper_;
    bool elapsed_ = false;
    std::unique_ptr<QTimer> timer_;
    // Destroyed before the timer: its destructor waits for a callback running on another thread,
    // and destroying the timer then discards the wake-up that callback posted.
    std::unique_ptr<StopCallback> stopCallback_;
};

} // namespace

QCoro::Task<bool> sleepFor(std::chrono::milliseconds duration, std::stop_token stop)
{
    co_return co_await SleepAwaiter(duration, std::move(stop));
}

} // namespace ondrila
