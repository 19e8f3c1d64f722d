#pragma once

#include "core/api/billing_requests.h"
#include "core/api/plan.h"

#include <QString>

namespace ondrila {

// The billing model's messages.
struct BillingTexts {
    // "Hobby" or "Pro": fixed words, never the catalogue's names.
    static QString planWord(PaidPlan plan) { return plan == PaidPlan::pro ? QStringLiteral("Pro") : QStringLiteral("Hobby"); }

    // "You'll move to Pro at your next renewal." / "You're on Pro now."
    static QString planChanged(PaidPlan plan, PlanChangeEffect effect)
    {
        return effect == PlanChangeEffect::renewal
            ? QStringLiteral("You'll move to %1 at your next renewal.").arg(planWord(plan))
            : QStringLiteral("You're on %1 now.").arg(planWord(plan));
    }

    // "You're on Pro." for pro, "You're on Hobby." for any other plan.
    static QString nowOn(Plan plan)
    {
        return QStringLiteral("You're on %1.").arg(planWord(plan == Plan::pro ? PaidPlan::pro : PaidPlan::hobby));
    }

    // The same words as at sign-in.
    static QString browserFailed() { return QStringLiteral("Ondrila couldn't open your browser."); }
    static QString somethingWentWrong() { return QStringLiteral("Something went wrong. Try again."); }
};

} // namespace ondrila
