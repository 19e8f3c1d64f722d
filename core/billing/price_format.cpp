#include "core/billing/price_format.h"

#include <unicode/numberformatter.h>

#include <cmath>

namespace ondrila {

namespace {

// "-12.50", "0", "1200": the exact decimal value of the cents, without floating point.
std::string decimalText(qint64 cents)
{
    const bool negative = cents < 0;
    // The magnitude in unsigned arithmetic, so the smallest qint64 keeps its value.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(cents) : static_cast<quint64>(cents);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    if (magnitude % 100 != 0) {
        const quint64 fraction = magnitude % 100;
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

QString fromUnicode(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

QString PriceFormat::string(qint64 cents, const QString& currency, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::u16string code = currency.toStdU16String();
    const icu::CurrencyUnit unit(code.c_str(), status);
    const int fractionDigits = cents % 100 == 0 ? 0 : 2;
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icu::Locale(locale.name().toLatin1().constData()))
                                        .unit(unit)
                                        .precision(icu::number::Precision::fixedFraction(fractionDigits))
                                        .formatDecimal(decimalText(cents), status)
                                        .toString(status);
    if (U_FAILURE(status))
        return QString::fromStdString(decimalText(cents)) + u' ' + currency;
    return fromUnicode(text);
}

QString PriceFormat::monthly(qint64 yearCents, const QString& currency, const QLocale& locale)
{
    return string(monthlyCents(yearCents), currency, locale);
}

qint64 PriceFormat::monthlyCents(qint64 yearCents)
{
    return static_cast<qint64>(std::round(static_cast<double>(yearCents) / 12.0));
}

} // namespace ondrila
