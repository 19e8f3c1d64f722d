#include "ui/account/quota_card.h"

#include "ui/account/relative_date.h"
#include "ui/design/ondrila_button.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Status = SubscriptionInfo::Status;

MeResponse account(Plan plan, std::optional<qint64> limit, std::optional<Status> status = std::nullopt, qint64 used = 10)
{
    MeResponse me;
    me.plan = plan;
    me.usage.words = used;
    me.usage.limit = limit;
    if (status)
        me.subscription = SubscriptionInfo {PaidPlan::pro, BillingInterval::month, *status, std::nullopt, false};
    return me;
}

TEST(QuotaCardTest, TheContentFollowsTheLimitAndAFailedPayment)
{
    struct Row {
        const char* name;
        MeResponse me;
        std::optional<QuotaCard::Content::Kind> kind;
        QString button;
    };
    const std::vector<Row> rows {
        {"no limit", account(Plan::free, std::nullopt), std::nullopt, {}},
        {"free, past due", account(Plan::free, 2000, Status::pastDue), QuotaCard::Content::Kind::pastDue, u"Update card"_s},
        {"free, no subscription", account(Plan::free, 2000), QuotaCard::Content::Kind::limited, u"Get more words"_s},
        {"free, ended", account(Plan::free, 2000, Status::ended), QuotaCard::Content::Kind::limited, u"Get more words"_s},
        {"hobby", account(Plan::hobby, 20000, Status::active), QuotaCard::Content::Kind::limited, u"Go unlimited with Pro"_s},
        {"hobby, past due", account(Plan::hobby, 20000, Status::pastDue), QuotaCard::Content::Kind::limited, u"Go unlimited with Pro"_s},
        {"pro with a limit, past due", account(Plan::pro, 50000, Status::pastDue), QuotaCard::Content::Kind::limited, u"Get more words"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QuotaCard::Content> content = QuotaCard::Content::of(row.me);
        ASSERT_EQ(content.has_value(), row.kind.has_value());
        if (!content)
            continue;
        EXPECT_EQ(content->kind, *row.kind);
        EXPECT_EQ(content->used, 10);
        EXPECT_EQ(content->limit, *row.me.usage.limit);
        EXPECT_EQ(QuotaCard::buttonTitle(*content), row.button);
    }
}

TEST(QuotaCardTest, UsageFillsTheBarUpToTheLimit)
{
    struct Row {
        const char* name;
        qint64 used;
        qint64 limit;
        double fraction;
        QString title;
    };
    const std::vector<Row> rows {
        {"half", 1000, 2000, 0.5, u"Weekly limit"_s},
        {"none used", 0, 2000, 0, u"Weekly limit"_s},
        {"all used", 2000, 2000, 1, u"Weekly limit reached"_s},
        {"over the limit", 2500, 2000, 1, u"Weekly limit reached"_s},
        {"a limit of 0", 5, 0, 1, u"Weekly limit reached"_s},
        {"a limit of 0, none used", 0, 0, 0, u"Weekly limit reached"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(QuotaCard::fraction(row.used, row.limit), row.fraction);
        EXPECT_EQ(QuotaCard::usageTitle(row.used, row.limit), row.title);
    }
    EXPECT_EQ(QuotaCard::filledWidth(0, 200, 6), 0); // only the track
    EXPECT_EQ(QuotaCard::filledWidth(0.001, 200, 6), 6); // a dot
    EXPECT_EQ(QuotaCard::filledWidth(0.5, 200, 6), 100);
}

TEST(QuotaCardTest, TheDetailLineGroupsNumbersAndSaysWhenTheCountResets)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime now = QDateTime::currentDateTime();
    QuotaCard::Content content {.used = 1234, .limit = 2000, .resetsAt = now.addDays(3).addSecs(3600)};
    EXPECT_EQ(QuotaCard::detailLine(content, now, english), u"1,234 of 2,000 used. Resets in 3 days"_s);
    content.resetsAt.reset();
    EXPECT_EQ(QuotaCard::detailLine(content, now, english), u"1,234 of 2,000 used"_s);
    EXPECT_EQ(QuotaCard::barAccessibleName(1234, 2000), u"1234 of 2000 words used this week"_s);
}

TEST(QuotaCardTest, ResetMomentsNameTheLargestWholeUnit)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 0), QTimeZone::systemTimeZone());
    struct Row {
        QDateTime moment;
        QString text;
    };
    const std::vector<Row> rows {
        {now.addDays(1).addSecs(5 * 3600), u"tomorrow"_s},
        {now.addDays(3).addSecs(60), u"in 3 days"_s},
        {now.addDays(9), u"next week"_s},
        {now.addSecs(2 * 3600 + 59), u"in 2 hours"_s},
        {now.addMonths(2).addDays(3), u"in 2 months"_s},
        {now.addDays(-1), u"yesterday"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(relativeDateText(row.moment, now, english), row.text);
    }
}

// Fault mended: the line was written once, when the card was built, and went stale while the
// window stayed open.
TEST(QuotaCardTest, ResetsInFollowsTheClockWhileShown)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime start(QDate(2026, 12, 14), QTime(10, 0), QTimeZone::systemTimeZone());
    QDateTime now = start;
    QuotaCard card({.used = 5, .limit = 2000, .resetsAt = start.addSecs(3 * 3600)}, {}, [&] { return now; });
    EXPECT_EQ(card.detailText(), u"5 of 2,000 used. Resets in 3 hours"_s);
    EXPECT_FALSE(card.timer().isActive());

    card.show();
    ASSERT_TRUE(card.timer().isActive());
    EXPECT_LE(card.timer().interval(), 60 * 1000);
    now = start.addSecs(2 * 3600 + 60);
    card.tick(); // what the timer does when it runs out
    EXPECT_EQ(card.detailText(), u"5 of 2,000 used. Resets in 59 minutes"_s);
    now = start.addSecs(3 * 3600 - 30);
    card.tick();
    EXPECT_EQ(card.detailText(), u"5 of 2,000 used. Resets in 30 seconds"_s);
    EXPECT_EQ(card.timer().interval(), 1000); // a minute-by-minute line would read 30 seconds too long

    card.hide();
    EXPECT_FALSE(card.timer().isActive());
    now = start.addSecs(3 * 3600 + 3600);
    card.show(); // shown again after a while: read at once
    EXPECT_EQ(card.detailText(), u"5 of 2,000 used. Resets 1 hour ago"_s);
    QLocale::setDefault(QLocale::system());
}

TEST(QuotaCardTest, TheButtonRunsTheAction)
{
    int actions = 0;
    QuotaCard card(*QuotaCard::Content::of(account(Plan::free, 2000, Status::pastDue)), [&] { ++actions; });
    card.button()->click();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(card.bar()->accessibleName(), u"10 of 2000 words used this week"_s);
}

} // namespace
} // namespace ondrila
