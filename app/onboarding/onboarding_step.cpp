#include "app/onboarding/onboarding_step.h"

namespace ondrila {

QString rawValue(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::signIn:
        return QStringLiteral("signIn");
    case OnboardingStep::permissions:
        return QStringLiteral("permissions");
    case OnboardingStep::microphone:
        return QStringLiteral("microphone");
    case OnboardingStep::dictateKey:
        return QStringLiteral("dictateKey");
    case OnboardingStep::dictate:
        return QStringLiteral("dictate");
    case OnboardingStep::editKey:
        return QStringLiteral("editKey");
    case OnboardingStep::edit:
        return QStringLiteral("edit");
    case OnboardingStep::askKey:
        return QStringLiteral("askKey");
    case OnboardingStep::ask:
        return QStringLiteral("ask");
    case OnboardingStep::done:
        return QStringLiteral("done");
    }
    return QStringLiteral("signIn");
}

std::optional<OnboardingStep> onboardingStepFromRawValue(const QString& text)
{
    for (OnboardingStep step : allOnboardingSteps) {
        if (rawValue(step) == text)
            return step;
    }
    return std::nullopt;
}

int position(OnboardingStep step)
{
    return static_cast<int>(step);
}

std::optional<OnboardingStep> next(OnboardingStep step)
{
    const int at = position(step) + 1;
    if (at >= int(allOnboardingSteps.size()))
        return std::nullopt;
    return allOnboardingSteps[at];
}

std::optional<OnboardingStep> previous(OnboardingStep step)
{
    const int at = position(step) - 1;
    if (at < 0)
        return std::nullopt;
    return allOnboardingSteps[at];
}

int progressStage(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::signIn:
        return 0;
    case OnboardingStep::permissions:
    case OnboardingStep::microphone:
        return 1;
    default:
        return 2;
    }
}

double progressFraction(OnboardingStep step)
{
    return double(position(step) + 1) / double(allOnboardingSteps.size());
}

} // namespace ondrila
