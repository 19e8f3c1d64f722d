#include "core/billing/account_snapshot.h"

namespace ondrila {

std::optional<CurrentPaidPlan> CurrentPaidPlan::of(const std::optional<MeResponse>& me)
{
    if (!me || me->plan == Plan::free || !me->subscription
        || me->subscription->status == SubscriptionInfo::Status::ended)
        return std::nullopt;
    return CurrentPaidPlan {me->subscription->plan, me->subscription->interval};
}

} // namespace ondrila
