#include "core/billing/account_snapshot.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Status = SubscriptionInfo::Status;

MeResponse account(Plan plan, std::optional<SubscriptionInfo> subscription = std::nullopt)
{
    MeResponse me;
    me.plan = plan;
    me.subscription = std::move(subscription);
    return me;
}

SubscriptionInfo subscription(PaidPlan plan, BillingInterval interval, Status status)
{
    return SubscriptionInfo {plan, interval, status, std::nullopt, false};
}

TEST(CurrentPaidPlan, APaidAccountWithALiveSubscription)
{
    struct Row {
        const char* name;
        std::optional<MeResponse> me;
        std::optional<CurrentPaidPlan> expected;
    };
    using enum BillingInterval;
    const std::vector<Row> rows {
        {"not loaded", std::nullopt, std::nullopt},
        {"free", account(Plan::free), std::nullopt},
        {"free after a failed payment", account(Plan::free, subscription(PaidPlan::pro, month, Status::pastDue)),
         std::nullopt},
        {"paid without a subscription", account(Plan::pro), std::nullopt},
        {"ended", account(Plan::pro, subscription(PaidPlan::pro, year, Status::ended)), std::nullopt},
        {"active", account(Plan::pro, subscription(PaidPlan::pro, year, Status::active)),
         CurrentPaidPlan {PaidPlan::pro, year}},
        {"canceling", account(Plan::hobby, subscription(PaidPlan::hobby, month, Status::canceling)),
         CurrentPaidPlan {PaidPlan::hobby, month}},
        {"past due, still paid", account(Plan::pro, subscription(PaidPlan::pro, month, Status::pastDue)),
         CurrentPaidPlan {PaidPlan::pro, month}},
        {"the subscription's plan counts", account(Plan::pro, subscription(PaidPlan::hobby, month, Status::active)),
         CurrentPaidPlan {PaidPlan::hobby, month}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CurrentPaidPlan::of(row.me), row.expected);
    }
}

TEST(AccountSnapshot, ChangedByThePlanOrAnyFieldOfTheSubscription)
{
    const SubscriptionInfo active = subscription(PaidPlan::pro, BillingInterval::month, Status::active);
    SubscriptionInfo canceling = active;
    canceling.cancelAtPeriodEnd = true;
    struct Row {
        const char* name;
        MeResponse before;
        MeResponse after;
        bool changed;
    };
    const std::vector<Row> rows {
        {"nothing", account(Plan::free), account(Plan::free), false},
        {"the plan", account(Plan::free), account(Plan::hobby), true},
        {"a subscription appears", account(Plan::pro), account(Plan::pro, active), true},
        {"a subscription goes", account(Plan::pro, active), account(Plan::pro), true},
        {"the same subscription", account(Plan::pro, active), account(Plan::pro, active), false},
        {"one field of it", account(Plan::pro, active), account(Plan::pro, canceling), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AccountSnapshot::of(row.before).changedIn(row.after), row.changed);
    }
}

} // namespace
} // namespace ondrila
