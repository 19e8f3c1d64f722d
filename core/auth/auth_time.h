#pragma once

#include <QDateTime>

#include <compare>
#include <functional>

namespace ondrila {

// A wall-clock instant as the stored sign-in items write it: seconds, with fraction, since
// 2001-01-01T00:00:00Z (negative before it).
struct AuthTime {
    double secondsSince2001 = 0;

    // The system's current time.
    static AuthTime now();
    // Millisecond precision, like QDateTime itself.
    static AuthTime fromDateTime(const QDateTime& time);
    QDateTime toDateTime() const;

    AuthTime plusSeconds(double seconds) const { return {secondsSince2001 + seconds}; }
    // Seconds from `earlier` to this instant.
    double secondsSince(AuthTime earlier) const { return secondsSince2001 - earlier.secondsSince2001; }

    friend auto operator<=>(const AuthTime&, const AuthTime&) = default;
};

// The wall clock of every expiry decision; tests pass one they set.
using WallClock = std::function<AuthTime()>;

} // namespace ondrila
