#include "app/shell/billing_inputs.h"

namespace ondrila {

BillingInputs billingInputs(AppEnvironment&)
{
    // The billing model's confirmation, showsPicker and operations go here once it exists.
    return {};
}

void followBillingInputs(AppEnvironment&, QObject*, const std::function<void()>&)
{
    // Connects the billing model's changes of confirmation and showsPicker once it exists.
}

} // namespace ondrila
