#include "app/pages/history_sections.h"

#include "app/pages/history_view.h"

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
    for (const HistoryItem& item : items) {
        const QDate day = HistoryView::day(item, zone);
        auto section = std::find_if(sections.begin(), sections.end(),
                                    [&day](const HistorySection& held) { return held.day == day; });
        if (section == sections.end())
            sections.append({day, {item}});
        else
            section->items.append(item);
    }
    std::stable_sort(sections.begin(), sections.end(),
                     [](const HistorySection& a, const HistorySection& b) { return a.day > b.day; });
    return sections;
}

QString historyDayTitle(QDate day, const QLocale& locale)
{
    static const QString fallback = QStringLiteral("dddd, MMM d");
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toLatin1().constData());
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_FAILURE(status) || !generator)
        return locale.toString(day, fallback);
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString("EEEEMMMd"), status);
    if (U_FAILURE(status) || pattern.isEmpty())
        return locale.toString(day, fallback);
    icu::SimpleDateFormat format(pattern, icuLocale, status);
    if (U_FAILURE(status))
        return locale.toString(day, fallback);
    // The day at noon UTC, formatted in UTC: the same calendar day in every zone.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString("UTC")));
    const UDate noon = UDate(QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    icu::UnicodeString text;
    format.format(noon, text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace ondrila
