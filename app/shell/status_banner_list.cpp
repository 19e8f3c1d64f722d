#include "app/shell/status_banner_list.h"

#include "ui/design/ondrila_color.h"

namespace ondrila {

std::optional<PaidPlan> failedPaymentPlan(const std::optional<MeResponse>& me)
{
    if (!me || me->plan != Plan::free || !me->subscription
        || me->subscription->status != SubscriptionInfo::Status::pastDue)
        return std::nullopt;
    return me->subscription->plan;
}

std::vector<StatusBanner> statusBanners(const StatusBannerInputs& inputs)
{
    using Action = StatusBanner::Action;
    std::vector<StatusBanner> banners;
    if (!inputs.isReady && inputs.hasCompletedOnboarding)
        banners.push_back({QStringLiteral("checklist"), OndrilaColor::ink,
                           QStringLiteral("Ondrila still needs microphone and Accessibility access to work in other apps."),
                           Action::finishSetup, QStringLiteral("Finish setup")});
    if (inputs.confirmation)
        banners.push_back({QStringLiteral("checkmark.seal.fill"), OndrilaColor::green, *inputs.confirmation,
                           Action::dismissConfirmation, QStringLiteral("OK")});
    if (inputs.failedPaymentPlan)
        banners.push_back({QStringLiteral("creditcard.trianglebadge.exclamationmark"), OndrilaColor::amber,
                           QStringLiteral("Your last payment didn't go through, so you're on the Free plan. "
                                          "Update your card to get ")
                               + displayName(*inputs.failedPaymentPlan) + QStringLiteral(" back."),
                           Action::updateCard, QStringLiteral("Update card")});
    if (inputs.developerLabel)
        banners.push_back({QStringLiteral("hammer.fill"), OndrilaColor::ink,
                           *inputs.developerLabel
                               + (inputs.isDemoMode
                                      ? QStringLiteral(": responses are canned; nothing is sent anywhere.")
                                      : QStringLiteral(": requests use a fixed token from ONDRILA_DEV_TOKEN.")),
                           std::nullopt, QString()});
    if (inputs.isPaused)
        banners.push_back({QStringLiteral("pause.circle.fill"), OndrilaColor::amber, QStringLiteral("Ondrila is paused."),
                           Action::resume, QStringLiteral("Resume")});
    // Never on X11, which has no Secure Input; the text names the desktop for other sessions.
    if (inputs.secureInputActive)
        banners.push_back({QStringLiteral("lock.fill"), OndrilaColor::amber,
                           QStringLiteral("Another app has Secure Input on (usually a password field), so the "
                                          "desktop hides the keyboard from Ondrila until it's off."),
                           std::nullopt, QString()});
    else if (inputs.accessibility && !inputs.hotkeysRunning)
        banners.push_back({QStringLiteral("keyboard"), OndrilaColor::amber,
                           QStringLiteral("Ondrila couldn't start listening for your shortcuts."),
                           Action::retryHotkeys, QStringLiteral("Retry")});
    else if (!inputs.unavailableShortcuts.isEmpty())
        banners.push_back({QStringLiteral("keyboard"), OndrilaColor::amber,
                           QStringLiteral("The keyboard layout has no key for ")
                               + inputs.unavailableShortcuts.join(QStringLiteral(", "))
                               + QStringLiteral(" now. Choose another key in Shortcuts settings, or switch the layout back."),
                           std::nullopt, QString()});
    return banners;
}

} // namespace ondrila
