#pragma once

#include "core/api/action_kind.h"

#include <QString>
#include <QStringList>

namespace ondrila {

// The fixed words of the Home page.
struct HomeTexts {
    static QString goodMorning(); // "Good morning"
    static QString goodAfternoon(); // "Good afternoon"
    static QString goodEvening(); // "Good evening"
    // "Press ", the key labels joined by " + ", " to talk."
    static QString pressToTalk(const QStringList& keys);
    static QString cardTitle(ActionKind kind); // "Dictate", "Edit", "Ask"
    static QString cardBlurb(ActionKind kind);
    static QString allTime(); // "All time"
    static QString minutesUnit(); // "min"
    static QString wordsUnit(); // "words"
    static QString wordsPerMinuteUnit(); // "WPM"
    static QString minutesSavedUnit(); // "min saved"
    static QString recent(); // "Recent"
    static QString seeAll(); // "See all"
};

} // namespace ondrila
