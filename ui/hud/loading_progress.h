#pragma once

#include <chrono>
#include <optional>

namespace ondrila {

// The timing of one processing phase, from which the progress fill is computed: an approach to
// 90 % while the phase runs, then a short ease to 100 % once it is complete.
struct LoadingProgress {
    using TimePoint = std::chrono::steady_clock::time_point;

    TimePoint startedAt;
    std::optional<TimePoint> completedAt; // absent while the phase runs

    // The length of the closing ease after completion.
    static constexpr std::chrono::milliseconds finishDuration {250};
    // No phase at all: complete long ago, so its fraction is 1 and it is finished.
    static LoadingProgress idle();

    // The fill fraction in 0...1 at the moment now.
    double fraction(TimePoint now) const;
    bool isFinished(TimePoint now) const;

    friend bool operator==(const LoadingProgress&, const LoadingProgress&) = default;
};

} // namespace ondrila
