#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace ondrila {

class AppEnvironment;

// What the main window's banners, sidebar and sheets take of billing, gathered in this one place
// for the billing model to fill. Until it exists: no confirmation, no plan picker, and actions
// that do nothing.
struct BillingInputs {
    std::optional<QString> confirmation; // of a completed plan change
    bool showsPicker = false; // the plan picker sheet is asked for
    std::function<void()> dismissConfirmation = [] {}; // clears the confirmation
    std::function<void()> openPortal = [] {}; // the billing portal in the browser
    std::function<void()> showPlans = [] {}; // the plan picker
    std::function<void()> closePicker = [] {}; // clears showsPicker
};

BillingInputs billingInputs(AppEnvironment& environment);
// Calls `changed`, in the context object's lifetime, after each change of the values above.
void followBillingInputs(AppEnvironment& environment, QObject* context, const std::function<void()>& changed);

} // namespace ondrila
