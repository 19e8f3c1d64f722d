#include "core/stores/usage_stats.h"

#include <cmath>
#include <limits>

namespace ondrila {
namespace {

constexpr double kMillisecondsPerMinute = 60000.0;
constexpr double kLeastMinutesForRate = 0.1;
constexpr double kTypingWordsPerMinute = 40.0;
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

qint64 saturatingAdd(qint64 total, qint64 value)
{
    if (value <= 0)
        return total;
    return value > kMax - total ? kMax : total + value;
}

// Rounds halves away from zero; a value past the 64-bit range gives the largest value.
qint64 roundedRate(double rate)
{
    const double rounded = std::round(rate);
    return rounded >= 9223372036854775807.0 ? kMax : static_cast<qint64>(rounded);
}

} // namespace

UsageStats UsageStats::from(const QList<Entry>& entries)
{
    qint64 audioMs = 0;
    qint64 words = 0;
    for (const Entry& entry : entries) {
        audioMs = saturatingAdd(audioMs, entry.audioMs);
        words = saturatingAdd(words, entry.words);
    }
    UsageStats stats;
    stats.minutes = static_cast<double>(audioMs) / kMillisecondsPerMinute;
    stats.words = words;
    if (stats.minutes >= kLeastMinutesForRate)
        stats.wordsPerMinute = roundedRate(static_cast<double>(words) / stats.minutes);
    stats.minutesSaved = std::max(0.0, static_cast<double>(words) / kTypingWordsPerMinute - stats.minutes);
    return stats;
}

} // namespace ondrila
