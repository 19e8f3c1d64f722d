#pragma once

#include <QtGlobal>

#include <chrono>
#include <mutex>
#include <optional>

namespace ondrila {

// When the speech was fully handed over; set by one side of a transfer, read by the other.
class Moment {
public:
    void setNow()
    {
        std::lock_guard lock(mutex_);
        instant_ = std::chrono::steady_clock::now();
    }

    std::optional<std::chrono::steady_clock::time_point> instant() const
    {
        std::lock_guard lock(mutex_);
        return instant_;
    }

    // Whole milliseconds since the moment, truncated; nullopt when it was never set.
    std::optional<qint64> elapsedMs() const
    {
        const auto start = instant();
        if (!start)
            return std::nullopt;
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - *start)
            .count();
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::chrono::steady_clock::time_point> instant_;
};

} // namespace ondrila
