#pragma once

#include "core/api/json_decoding.h"
#include "core/auth/auth_time.h"

#include <cmath>

namespace ondrila {

// Record dates are JSON numbers of seconds since 2001-01-01 00:00:00 UTC.
inline AuthTime requiredRecordDate(const JsonReader& reader, const QString& key)
{
    return {reader.requiredDouble(key)};
}

inline std::optional<AuthTime> optionalRecordDate(const JsonReader& reader, const QString& key)
{
    const std::optional<double> seconds = reader.optionalDouble(key);
    return seconds ? std::optional<AuthTime>(AuthTime {*seconds}) : std::nullopt;
}

// JSON has no NaN or infinity: a record holding one cannot be written.
inline bool isEncodable(double number)
{
    return std::isfinite(number);
}

inline bool isEncodable(AuthTime time)
{
    return isEncodable(time.secondsSince2001);
}

} // namespace ondrila
