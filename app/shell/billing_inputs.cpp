#include "app/shell/billing_inputs.h"

#include "app/account/billing_model.h"
#include "app/shell/app_environment.h"

namespace ondrila {

BillingInputs billingInputs(AppEnvironment& environment)
{
    QPointer<BillingModel> billing(&environment.billing());
    return {
        .confirmation = billing->confirmation(),
        .showsPicker = billing->showsPicker(),
        .dismissConfirmation = [billing] { if (billing) billing->setConfirmation(std::nullopt); },
        .openPortal = [billing] { if (billing) billing->openPortal(); },
        .showPlans = [billing] { if (billing) billing->showPlans(); },
        .closePicker = [billing] { if (billing) billing->setShowsPicker(false); },
    };
}

void followBillingInputs(AppEnvironment& environment, QObject* context, const std::function<void()>& changed)
{
    BillingModel* billing = &environment.billing();
    QObject::connect(billing, &BillingModel::confirmationChanged, context, changed);
    QObject::connect(billing, &BillingModel::showsPickerChanged, context, changed);
}

} // namespace ondrila
