#include "ui/hud/loading_progress.h"

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

// Seconds from a to b, in floating point so that the distant past cannot overflow.
double secondsBetween(LoadingProgress::TimePoint a, LoadingProgress::TimePoint b)
{
    using Seconds = std::chrono::duration<double>;
    return Seconds(b.time_since_epoch()).count() - Seconds(a.time_since_epoch()).count();
}

} // namespace

LoadingProgress LoadingProgress::idle()
{
    // About a century before the clock's epoch.
    const TimePoint distantPast = TimePoint() - std::chrono::hours(24 * 365 * 100);
    return {distantPast, distantPast};
}

double LoadingProgress::fraction(TimePoint now) const
{
    const TimePoint end = completedAt && *completedAt < now ? *completedAt : now;
    const double elapsed = secondsBetween(startedAt, end);
    const double running = elapsed >= 0 ? 0.9 * (1 - std::exp(-elapsed / 1.2)) : 0;
    if (!completedAt)
        return running;

    const double sinceCompletion = secondsBetween(*completedAt, now);
    const double remaining = sinceCompletion >= 0 ? 1 - std::min(4 * sinceCompletion, 1.0) : 1;
    return running + (1 - running) * (1 - remaining * remaining * remaining);
}

bool LoadingProgress::isFinished(TimePoint now) const
{
    return completedAt && now - *completedAt >= finishDuration;
}

} // namespace ondrila
