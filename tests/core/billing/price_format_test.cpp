#include "core/billing/price_format.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QLocale kUS(QLocale::English, QLocale::UnitedStates);
const QLocale kGermany(QLocale::German, QLocale::Germany);

TEST(PriceFormat, WholeAmountsHaveNoFractionDigitsOthersExactlyTwo)
{
    struct Row {
        qint64 cents;
        QString currency;
        QLocale locale;
        QString expected;
    };
    const std::vector<Row> rows {
        {1200, u"USD"_s, kUS, u"$12"_s},
        {1250, u"USD"_s, kUS, u"$12.50"_s},
        {1205, u"USD"_s, kUS, u"$12.05"_s},
        {0, u"USD"_s, kUS, u"$0"_s},
        {-1200, u"USD"_s, kUS, u"-$12"_s},
        {-1250, u"USD"_s, kUS, u"-$12.50"_s},
        {123456700, u"USD"_s, kUS, u"$1,234,567"_s},
        {1250, u"USD"_s, kGermany, u"12,50\u00a0$"_s},
        {1200, u"EUR"_s, kGermany, u"12\u00a0€"_s},
        {1250, u"EUR"_s, kUS, u"€12.50"_s},
        {99999999999999999, u"USD"_s, kUS, u"$999,999,999,999,999.99"_s}, // beyond a double's exact digits
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cents);
        EXPECT_EQ(PriceFormat::string(row.cents, row.currency, row.locale), row.expected);
    }
}

TEST(PriceFormat, MonthlyEquivalentRoundsHalvesAwayFromZero)
{
    struct Row {
        qint64 yearCents;
        qint64 monthCents;
        QString text;
    };
    const std::vector<Row> rows {
        {9600, 800, u"$8"_s},
        {10000, 833, u"$8.33"_s},
        {9990, 833, u"$8.33"_s}, // 832.5
        {9999, 833, u"$8.33"_s},
        {1206, 101, u"$1.01"_s}, // 100.5
        {-1206, -101, u"-$1.01"_s},
        {0, 0, u"$0"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.yearCents);
        EXPECT_EQ(PriceFormat::monthlyCents(row.yearCents), row.monthCents);
        EXPECT_EQ(PriceFormat::monthly(row.yearCents, u"USD"_s, kUS), row.text);
    }
}

TEST(PriceFormat, AnUnknownCurrencyCodeStillGivesTheAmount)
{
    EXPECT_TRUE(PriceFormat::string(1250, u"not a code"_s, kUS).contains(u"12.50"_s));
}

} // namespace
} // namespace ondrila
