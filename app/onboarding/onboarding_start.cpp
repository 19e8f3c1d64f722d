#include "app/onboarding/onboarding_start.h"

namespace ondrila {

OnboardingStep OnboardingStart::step() const
{
    if (!isSignedIn)
        return OnboardingStep::signIn;
    const bool hasAccess = microphone == MicrophoneAccess::Permission::granted && accessibility;
    if (!hasAccess || !savedStep)
        return OnboardingStep::permissions;
    const OnboardingStep saved = onboardingStepFromRawValue(*savedStep).value_or(OnboardingStep::permissions);
    return saved == OnboardingStep::signIn ? OnboardingStep::permissions : saved;
}

} // namespace ondrila
