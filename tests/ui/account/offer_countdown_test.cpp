#include "ui/account/offer_countdown.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

QDateTime utc(int day, int hour, int minute, int second, int msec = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second, msec), QTimeZone::utc());
}

TEST(OfferCountdownTest, CountsDownToTheNextMondayInUTCFromAnyTimeZone)
{
    struct Row {
        const char* name;
        QDateTime now;
        QString text;
    };
    const std::vector<Row> rows {
        {"the last second of Sunday", utc(13, 23, 59, 59), u"00:00:01"_s},
        {"Monday at midnight counts a whole week", utc(14, 0, 0, 0), u"7d 00:00:00"_s},
        {"days, hours, minutes and seconds", utc(11, 18, 55, 57), u"2d 05:04:03"_s},
        {"under a second", utc(13, 23, 59, 59, 500), u"00:00:00"_s},
        {"a Tuesday", utc(15, 12, 0, 0), u"5d 12:00:00"_s},
    };
    const QTimeZone elsewhere(5 * 3600 + 1800);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OfferCountdown::remainingText(OfferCountdown::remainingParts(row.now)), row.text);
        EXPECT_EQ(OfferCountdown::remainingText(OfferCountdown::remainingParts(row.now.toTimeZone(elsewhere))), row.text);
    }
    EXPECT_EQ(OfferCountdown::offerEnd(utc(13, 23, 59, 59)), utc(14, 0, 0, 0));
}

TEST(OfferCountdownTest, TicksFromItsClockOnlyWhileShown)
{
    QDateTime now = utc(13, 23, 59, 58);
    OfferCountdown pill([&] { return now; });
    EXPECT_EQ(pill.text(), u"This week only · ends in 00:00:02"_s);
    EXPECT_EQ(pill.accessibleName(), pill.text());
    EXPECT_FALSE(pill.timer().isActive());

    pill.show();
    EXPECT_TRUE(pill.timer().isActive());
    now = utc(14, 0, 0, 0); // past the end: the next tick counts from a new week
    EXPECT_TRUE(QTest::qWaitFor([&] { return pill.text().endsWith(u"7d 00:00:00"_s); }, 3000));

    pill.hide();
    EXPECT_FALSE(pill.timer().isActive());
}

} // namespace
} // namespace ondrila
