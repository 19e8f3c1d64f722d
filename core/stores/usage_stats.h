#pragma once

#include <QList>

#include <optional>

namespace ondrila {

// The figures of the Home page's stats strip, from (words, audio milliseconds) entries.
struct UsageStats {
    struct Entry {
        qint64 words = 0;
        qint64 audioMs = 0;
    };

    double minutes = 0;                        // all audio, in minutes
    qint64 words = 0;                          // all words
    std::optional<qint64> wordsPerMinute{};    // none under 0.1 minutes of audio
    double minutesSaved = 0;                   // typing at 40 wpm minus speaking; never below 0

    // Negative counts add nothing; totals stop at the largest 64-bit value instead of wrapping.
    static UsageStats from(const QList<Entry>& entries);

    friend bool operator==(const UsageStats&, const UsageStats&) = default;
};

} // namespace ondrila
