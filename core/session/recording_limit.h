#pragma once

#include <chrono>
#include <optional>

namespace ondrila {

// The longest a recording may run, and the countdown shown in its last seconds.
struct RecordingLimit {
    RecordingLimit() = delete;

    static constexpr std::chrono::seconds maximum {115};
    static constexpr std::chrono::seconds warning {10};

    // The whole seconds to show as a countdown, at least 1, once elapsedSeconds (since listening
    // began) reaches maximum - warning; none before then or when it is not a number.
    static std::optional<int> secondsRemaining(double elapsedSeconds);
};

} // namespace ondrila
