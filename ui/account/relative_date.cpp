#include "ui/account/relative_date.h"

#include <unicode/reldatefmt.h>

#include <array>
#include <functional>

namespace ondrila {

namespace {

struct Unit {
    URelativeDateTimeUnit unit;
    std::function<QDateTime(const QDateTime&, qint64)> add;
    // A count at least as large as the whole units from one moment to a later one.
    std::function<qint64(const QDateTime&, const QDateTime&)> estimate;
};

qint64 monthsBetween(const QDateTime& from, const QDateTime& to)
{
    return (to.date().year() - from.date().year()) * 12LL + to.date().month() - from.date().month() + 1;
}

const std::array<Unit, 7>& units()
{
    static const std::array<Unit, 7> table {
        Unit {UDAT_REL_UNIT_YEAR, [](const QDateTime& t, qint64 n) { return t.addYears(int(n)); },
              [](const QDateTime& a, const QDateTime& b) { return monthsBetween(a, b) / 12 + 1; }},
        Unit {UDAT_REL_UNIT_MONTH, [](const QDateTime& t, qint64 n) { return t.addMonths(int(n)); }, monthsBetween},
        Unit {UDAT_REL_UNIT_WEEK, [](const QDateTime& t, qint64 n) { return t.addDays(7 * n); },
              [](const QDateTime& a, const QDateTime& b) { return a.date().daysTo(b.date()) / 7 + 1; }},
        Unit {UDAT_REL_UNIT_DAY, [](const QDateTime& t, qint64 n) { return t.addDays(n); },
              [](const QDateTime& a, const QDateTime& b) { return a.date().daysTo(b.date()) + 1; }},
        Unit {UDAT_REL_UNIT_HOUR, [](const QDateTime& t, qint64 n) { return t.addSecs(3600 * n); },
              [](const QDateTime& a, const QDateTime& b) { return a.secsTo(b) / 3600; }},
        Unit {UDAT_REL_UNIT_MINUTE, [](const QDateTime& t, qint64 n) { return t.addSecs(60 * n); },
              [](const QDateTime& a, const QDateTime& b) { return a.secsTo(b) / 60; }},
        Unit {UDAT_REL_UNIT_SECOND, [](const QDateTime& t, qint64 n) { return t.addSecs(n); },
              [](const QDateTime& a, const QDateTime& b) { return a.secsTo(b); }},
    };
    return table;
}

// The largest whole unit from `from` to the later `to`, and how many of it.
std::pair<URelativeDateTimeUnit, qint64> largestUnit(const QDateTime& from, const QDateTime& to)
{
    for (const Unit& unit : units()) {
        qint64 count = std::max<qint64>(0, unit.estimate(from, to));
        while (count > 0 && unit.add(from, count) > to)
            --count;
        if (count > 0)
            return {unit.unit, count};
    }
    return {UDAT_REL_UNIT_SECOND, 0};
}

} // namespace

QString relativeDateText(const QDateTime& moment, const QDateTime& now, const QLocale& locale)
{
    const QDateTime local = moment.toLocalTime();
    const QDateTime localNow = now.toLocalTime();
    const bool future = local >= localNow;
    const auto [unit, count] = future ? largestUnit(localNow, local) : largestUnit(local, localNow);

    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale(locale.name().toLatin1().constData()), nullptr,
                                             UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    formatter.format(double(future ? count : -count), unit, text, status);
    if (U_FAILURE(status))
        return local.toString(Qt::ISODate);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace ondrila
