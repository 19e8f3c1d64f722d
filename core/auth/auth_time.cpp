#include "core/auth/auth_time.h"

#include <chrono>
#include <cmath>

namespace ondrila {
namespace {

// 2001-01-01T00:00:00Z in seconds since the Unix epoch.
constexpr qint64 kReferenceUnixSeconds = 978'307'200;

} // namespace

AuthTime AuthTime::now()
{
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return {static_cast<double>(sinceEpoch.count() - kReferenceUnixSeconds * 1'000'000) / 1e6};
}

AuthTime AuthTime::fromDateTime(const QDateTime& time)
{
    return {static_cast<double>(time.toMSecsSinceEpoch() - kReferenceUnixSeconds * 1000) / 1000.0};
}

QDateTime AuthTime::toDateTime() const
{
    const auto msecs = static_cast<qint64>(std::llround(secondsSince2001 * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(kReferenceUnixSeconds * 1000 + msecs, Qt::UTC);
}

} // namespace ondrila
