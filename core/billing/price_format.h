#pragma once

#include <QLocale>
#include <QString>

namespace ondrila {

// Prices in cents as currency text of a locale. A whole amount has no fraction digits, any other
// exactly two; the symbol, its place and the separators are the locale's. Pure; any thread.
struct PriceFormat {
    // `currency` is an ISO 4217 code, named in any locale (a QLocale cannot do that: ICU does).
    static QString string(qint64 cents, const QString& currency, const QLocale& locale);
    // The monthly equivalent of a yearly price: yearCents / 12, rounded to whole cents with halves
    // away from zero, then formatted as string() does.
    static QString monthly(qint64 yearCents, const QString& currency, const QLocale& locale);
    static qint64 monthlyCents(qint64 yearCents);
};

} // namespace ondrila
