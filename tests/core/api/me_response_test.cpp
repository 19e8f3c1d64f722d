#include "core/api/me_response.h"
#include "tests/core/api/wire_fixture.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// A whole account with `replacement` put in place of the marker "@" (a key and its value, or
// nothing to leave the key out).
QByteArray account(const char* settings, const char* subscription = R"("subscription":{"plan":"pro",
    "interval":"year","status":"active","currentPeriodEnd":"2025-04-01T00:00:00Z","cancelAtPeriodEnd":false},)",
                   const char* plan = R"("plan":"pro",)", const char* usage = R"("usage":{"words":150,"limit":100},)")
{
    return QByteArray(R"({"profile":{"id":"u1","email":"a@b.test"},)") + plan + subscription + usage + settings
           + R"("stats":{"words":10,"audioMs":2000}})";
}

TEST(MeResponseTest, Fixtures)
{
    struct Row {
        const char* name;
        QByteArray json;
        bool decodes;
        Plan plan = Plan::pro;
        std::optional<SubscriptionInfo::Status> status = SubscriptionInfo::Status::active; // none: no subscription
        HistoryRetention retention = HistoryRetention::forever;
    };
    const char* week = R"("settings":{"historyRetention":"week"},)";
    const std::vector<Row> rows = {
        {"whole account", account(week), true, Plan::pro, SubscriptionInfo::Status::active, HistoryRetention::week},
        {"display name of a plan is free", account(week, "", R"("plan":"Pro",)"), true, Plan::free, std::nullopt,
         HistoryRetention::week},
        {"unknown plan is free", account(week, "", R"("plan":"team",)"), true, Plan::free, std::nullopt,
         HistoryRetention::week},
        {"number as plan fails", account(week, "", R"("plan":3,)"), false},
        {"trialing is ended",
         account(week, R"("subscription":{"plan":"hobby","interval":"month","status":"trialing","cancelAtPeriodEnd":true},)"),
         true, Plan::pro, SubscriptionInfo::Status::ended, HistoryRetention::week},
        {"past_due is pastDue",
         account(week, R"("subscription":{"plan":"hobby","interval":"month","status":"past_due","cancelAtPeriodEnd":true},)"),
         true, Plan::pro, SubscriptionInfo::Status::pastDue, HistoryRetention::week},
        {"subscription without cancelAtPeriodEnd is none",
         account(week, R"("subscription":{"plan":"hobby","interval":"month","status":"active"},)"), true, Plan::pro,
         std::nullopt, HistoryRetention::week},
        {"subscription of an unknown paid plan is none",
         account(week, R"("subscription":{"plan":"free","interval":"month","status":"active","cancelAtPeriodEnd":false},)"),
         true, Plan::pro, std::nullopt, HistoryRetention::week},
        {"subscription status as a number is none",
         account(week, R"("subscription":{"plan":"pro","interval":"month","status":1,"cancelAtPeriodEnd":false},)"),
         true, Plan::pro, std::nullopt, HistoryRetention::week},
        {"no settings: forever", account(""), true},
        {"null settings: forever", account(R"("settings":null,)"), true},
        {"empty settings fail", account(R"("settings":{},)"), false},
        {"unknown retention: forever", account(R"("settings":{"historyRetention":"Week"},)"), true},
        {"number as retention fails", account(R"("settings":{"historyRetention":7},)"), false},
        {"no usage fails", account(week, "", R"("plan":"pro",)", ""), false},
        {"usage date without zone fails",
         account(week, "", R"("plan":"pro",)", R"("usage":{"words":1,"resetsAt":"2025-04-01T00:00:00"},)"), false},
        {"stats with only words fail", QByteArray(R"({"profile":{"id":"u","email":"e"},"plan":"pro","usage":{"words":1},
                                                      "stats":{"words":3}})"), false},
        {"profile without email fails", QByteArray(R"({"profile":{"id":"u"},"plan":"pro","usage":{"words":1}})"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<MeResponse> me = test::decoded<MeResponse>(row.json);
        ASSERT_EQ(me.has_value(), row.decodes);
        if (!me)
            continue;
        EXPECT_EQ(me->plan, row.plan);
        EXPECT_EQ(me->subscription.has_value(), row.status.has_value());
        if (me->subscription && row.status) {
            EXPECT_EQ(me->subscription->status, *row.status);
        }
        EXPECT_EQ(me->settings.historyRetention, row.retention);
        EXPECT_EQ(me->profile.email, u"a@b.test"_s);
        EXPECT_EQ(me->usage.words, 150);
        EXPECT_EQ(test::decoded<MeResponse>(test::compact(me->toJson())), me); // encodes what it read
    }
}

TEST(MeResponseTest, MissingStatsAreZero)
{
    const auto me = test::decoded<MeResponse>(R"({"profile":{"id":"u","email":"e"},"plan":"free","usage":{"words":1}})");
    ASSERT_TRUE(me);
    EXPECT_EQ(me->stats, (MeStats{0, 0}));
    EXPECT_FALSE(me->usage.limit);
    EXPECT_FALSE(me->usage.resetsAt);
}

TEST(UsageTest, ExhaustionAndFraction)
{
    struct Row {
        qint64 words;
        std::optional<qint64> limit;
        bool exhausted;
        double fraction;
    };
    const std::vector<Row> rows = {
        {150, 100, true, 1.0}, {100, 100, true, 1.0}, {25, 100, false, 0.25}, {5, 0, false, 0.0},
        {5, -3, false, 0.0},   {5, std::nullopt, false, 0.0}, {-10, 100, false, -0.1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.words);
        const Usage usage{.words = row.words, .limit = row.limit, .resetsAt = std::nullopt};
        EXPECT_EQ(usage.isExhausted(), row.exhausted);
        EXPECT_DOUBLE_EQ(usage.fraction(), row.fraction);
    }
}

TEST(AccountEnumsTest, RawValuesAndOrder)
{
    EXPECT_FALSE(fromRawValue<PaidPlan>(u"free"));
    EXPECT_FALSE(fromRawValue<Plan>(u"team"));
    EXPECT_EQ(fromRawValue<SubscriptionInfo::Status>(u"past_due"), SubscriptionInfo::Status::pastDue);
    EXPECT_EQ(rawValue(SubscriptionInfo::Status::pastDue), u"past_due"_s);
    EXPECT_EQ(displayName(PaidPlan::hobby), u"Hobby"_s);
    EXPECT_EQ(planOf(PaidPlan::pro), Plan::pro);
    const QList<HistoryRetention> retentions = allCases<HistoryRetention>();
    ASSERT_EQ(retentions.size(), 5);
    for (qsizetype i = 0; i + 1 < retentions.size(); ++i)
        EXPECT_LT(retentions[i], retentions[i + 1]);
    EXPECT_FALSE(HistoryRetention::week < HistoryRetention::week);
}

} // namespace
} // namespace ondrila
