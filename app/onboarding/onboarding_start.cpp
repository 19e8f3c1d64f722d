#include "app/onboarding/onboarding_start.h"

namespace ondrila {

OnboardingStep OnboardingStart::step() const
{
    if (!isSignedIn)
        return OnboardingStep::signIn;
    const std::optional<OnboardingStep> saved = savedStep ? onboardingStepFromRawValue(*savedStep) : std::nullopt;
    const bool hasAccess = microphone == MicrophoneAccess::Permission::granted && accessibility;
    if (hasAccess && saved && *saved != OnboardingStep::signIn)
        return *saved;
    return OnboardingStep::permissions;
}

} // namespace ondrila
