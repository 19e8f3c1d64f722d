#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace ondrila {

// A moment relative to now in the locale's words, named where the language has a name and in
// wide units: "tomorrow", "in 3 days", "next week", "in 2 months". It counts the largest whole
// calendar unit between the two (years, months, weeks, days, hours, minutes, seconds) in the
// local time zone; "now" when they are less than a second apart.
QString relativeDateText(const QDateTime& moment, const QDateTime& now, const QLocale& locale);

} // namespace ondrila
