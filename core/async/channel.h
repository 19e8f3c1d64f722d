#pragma once

#include "core/async/thread_resumer.h"

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace ondrila {

// A stream of values from any number of producer threads to one consumer coroutine.
//
// Producers and the consumer share it through the std::shared_ptr that create() gives; a pending
// next() keeps it alive too. The consumer is always resumed on its own thread, from its event loop.
template<typename T>
class Channel : public std::enable_shared_from_this<Channel<T>> {
public:
    enum class Buffering {
        unbounded,
        newest1, // keeps only the newest value not yet taken
    };

    class Next;

    static std::shared_ptr<Channel> create(Buffering buffering = Buffering::unbounded)
    {
        return std::shared_ptr<Channel>(new Channel(buffering));
    }

    // Dropped once the channel is finished.
    void send(T value)
    {
        std::lock_guard lock(mutex_);
        if (finished_)
            return;
        if (buffering_ == Buffering::newest1)
            buffer_.clear();
        buffer_.push_back(std::move(value));
        wakeConsumer();
    }

    // Ends the stream after the buffered values, with an error if one is given. The first ending
    // stands.
    void finish(std::exception_ptr error = nullptr)
    {
        std::lock_guard lock(mutex_);
        if (finished_)
            return;
        finished_ = true;
        error_ = std::move(error);
        wakeConsumer();
    }

    // Awaits the next value: nullopt once the stream has ended or a stop is requested (a stop
    // leaves buffered values in place). An error ending is thrown once, after the buffered values.
    // Usage: `while (std::optional<T> value = co_await channel->next(stop)) { ... }`
    [[nodiscard]] Next next(std::stop_token stop = {})
    {
        return Next(this->shared_from_this(), std::move(stop));
    }

    // How many values wait to be taken.
    std::size_t buffered() const
    {
        std::lock_guard lock(mutex_);
        return buffer_.size();
    }

private:
    explicit Channel(Buffering buffering)
        : buffering_(buffering)
    {
    }

    // Under the lock. Whoever takes the waiting consumer is the only one to resume it.
    void wakeConsumer()
    {
        if (Next* waiting = std::exchange(waiting_, nullptr))
            waiting->resumer_->post();
    }

    const Buffering buffering_;
    mutable std::mutex mutex_;
    std::deque<T> buffer_;
    bool finished_ = false;
    std::exception_ptr error_;
    Next* waiting_ = nullptr;
};

template<typename T>
class Channel<T>::Next {
public:
    using StopCallback = std::stop_callback<std::function<void()>>;

    Next(std::shared_ptr<Channel> channel, std::stop_token stop)
        : channel_(std::move(channel))
        , stop_(std::move(stop))
    {
    }

    bool await_ready() const noexcept { return stop_.stop_requested(); }

    bool await_suspend(std::coroutine_handle<> consumer)
    {
        {
            std::lock_guard lock(channel_->mutex_);
            if (!channel_->buffer_.empty() || channel_->finished_)
                return false;
            resumer_.emplace(consumer);
            channel_->waiting_ = this;
        }
        // Outside the lock: the callback runs right here if the stop was already requested.
        stopCallback_ = std::make_unique<StopCallback>(stop_, [this] {
            std::lock_guard lock(channel_->mutex_);
            if (channel_->waiting_ == this)
                channel_->wakeConsumer();
        });
        return true;
    }

    std::optional<T> await_resume()
    {
        stopCallback_.reset(); // before locking: the callback locks too
        if (stop_.stop_requested())
            return std::nullopt;
        std::lock_guard lock(channel_->mutex_);
        if (!channel_->buffer_.empty()) {
            T value = std::move(channel_->buffer_.front());
            channel_->buffer_.pop_front();
            return value;
        }
        if (channel_->error_)
            std::rethrow_exception(std::exchange(channel_->error_, nullptr));
        return std::nullopt;
    }

private:
    friend class Channel;

    std::shared_ptr<Channel> channel_;
    std::stop_token stop_;
    std::optional<ThreadResumer> resumer_;
    std::unique_ptr<StopCallback> stopCallback_;
};

} // namespace ondrila
