#include "core/api/plan.h"

namespace ondrila {

QString displayName(Plan plan)
{
    switch (plan) {
    case Plan::free:
        return QStringLiteral("Free");
    case Plan::hobby:
        return QStringLiteral("Hobby");
    case Plan::pro:
        return QStringLiteral("Pro");
    }
    return {};
}

QString displayName(PaidPlan plan)
{
    return displayName(planOf(plan));
}

Plan planOf(PaidPlan plan)
{
    return plan == PaidPlan::hobby ? Plan::hobby : Plan::pro;
}

} // namespace ondrila
