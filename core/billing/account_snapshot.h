#pragma once

#include "core/api/me_response.h"
#include "core/api/plan.h"

#include <optional>

namespace ondrila {

// The paid plan and billing interval the account is on.
struct CurrentPaidPlan {
    PaidPlan plan = PaidPlan::hobby;
    BillingInterval interval = BillingInterval::month;

    // Set when the account data is loaded, its plan is not free and it has a subscription whose
    // status is not ended: that subscription's plan and interval.
    static std::optional<CurrentPaidPlan> of(const std::optional<MeResponse>& me);

    friend bool operator==(const CurrentPaidPlan&, const CurrentPaidPlan&) = default;
};

// The billing facts of the account at one moment, to tell when a checkout or a portal visit
// has changed them.
struct AccountSnapshot {
    Plan plan = Plan::free;
    std::optional<SubscriptionInfo> subscription;

    static AccountSnapshot of(const MeResponse& me) { return {me.plan, me.subscription}; }
    // None before the account data is loaded.
    static std::optional<AccountSnapshot> of(const std::optional<MeResponse>& me)
    {
        return me ? std::optional<AccountSnapshot>(of(*me)) : std::nullopt;
    }

    // A different plan, a subscription appearing or going, or any of its fields changing.
    bool changedIn(const MeResponse& me) const { return plan != me.plan || subscription != me.subscription; }

    friend bool operator==(const AccountSnapshot&, const AccountSnapshot&) = default;
};

} // namespace ondrila
