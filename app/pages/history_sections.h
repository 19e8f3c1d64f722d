#pragma once

#include "core/api/history_item.h"

#include <QDate>
#include <QList>
#include <QLocale>

namespace ondrila {

// One calendar day of History: its entries in the store's order.
struct HistorySection {
    QDate day;
    QList<HistoryItem> items;

    friend bool operator==(const HistorySection&, const HistorySection&) = default;
};

// A day header: full weekday, abbreviated month and day of the month in the locale's order and
// words ("Monday, Mar 4" in en_US).
QString historyDayTitle(QDate day, const QLocale& locale);

} // namespace ondrila
