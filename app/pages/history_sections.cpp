#include "app/pages/history_sections.h"

#include "app/pages/history_view.h"

#include <QHash>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <memory>

namespace ondrila {

QDate HistoryView::day(const HistoryItem& item, const QTimeZone& zone)
{
    return item.createdAt.toTimeZone(zone).date();
}

QList<HistorySection> HistoryView::sections(const QList<HistoryItem>& items, const QTimeZone& zone)
{
    QList<HistorySection> sections;
    QHash<QDate, qsizetype> sectionOf;
    // Entries mostly come a day at a time: one within the last day found needs no zone conversion.
    QDate lastDay;
    qint64 dayStart = 0; // the last day's first and next day's first millisecond since the epoch
    qint64 dayEnd = 0;
    for (const HistoryItem& item : items) {
        const qint64 at = item.createdAt.isValid() ? item.createdAt.toMSecsSinceEpoch() : 0;
        QDate day = lastDay;
        if (!lastDay.isValid() || !item.createdAt.isValid() || at < dayStart || at >= dayEnd) {
            day = HistoryView::day(item, zone);
            if (day.isValid()) {
                lastDay = day;
                dayStart = day.startOfDay(zone).toMSecsSinceEpoch();
                dayEnd = day.addDays(1).startOfDay(zone).toMSecsSinceEpoch();
            }
        }
        const auto section = sectionOf.constFind(day);
        if (section == sectionOf.cend()) {
            sectionOf.insert(day, sections.size());
            sections.append({day, {item}});
        } else {
            sections[*section].items.append(item);
        }
    }
    std::stable_sort(sections.begin(), sections.end(),
                     [](const HistorySection& a, const HistorySection& b) { return a.day > b.day; });
    return sections;
}

namespace {

// The locale's own pattern for a weekday, month and day, in UTC; none when ICU has none. Made
// once per locale: making one costs as much as a list's worth of titles.
const icu::SimpleDateFormat* dayFormat(const QLocale& locale)
{
    static QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> formats;
    if (const auto known = formats.constFind(locale.name()); known != formats.cend())
        return known->get();
    std::shared_ptr<icu::SimpleDateFormat> made;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toLatin1().constData());
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_SUCCESS(status) && generator) {
        const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString("EEEEMMMd"), status);
        if (U_SUCCESS(status) && !pattern.isEmpty()) {
            auto format = std::make_shared<icu::SimpleDateFormat>(pattern, icuLocale, status);
            if (U_SUCCESS(status)) {
                format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString("UTC")));
                made = std::move(format);
            }
        }
    }
    formats.insert(locale.name(), made);
    return made.get();
}

} // namespace

QString historyDayTitle(QDate day, const QLocale& locale)
{
    const icu::SimpleDateFormat* format = dayFormat(locale);
    if (!format)
        return locale.toString(day, QStringLiteral("dddd, MMM d"));
    // The day at noon UTC, formatted in UTC: the same calendar day in every zone.
    const UDate noon = UDate(QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    icu::UnicodeString text;
    format->format(noon, text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace ondrila
