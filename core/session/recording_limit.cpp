#include "core/session/recording_limit.h"

#include <cmath>

namespace ondrila {

std::optional<int> RecordingLimit::secondsRemaining(double elapsedSeconds)
{
    const double limit = double(maximum.count());
    const double countdownFrom = limit - double(warning.count());
    if (!(countdownFrom <= elapsedSeconds))
        return std::nullopt;
    const double remaining = std::ceil(limit - elapsedSeconds);
    return remaining < 1 ? 1 : int(remaining);
}

} // namespace ondrila
