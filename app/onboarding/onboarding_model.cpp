#include "app/onboarding/onboarding_model.h"

#include "app/shell/app_settings.h"

namespace ondrila {

OnboardingModel::OnboardingModel(AppSettings& settings, OnboardingStep step, bool persists, QObject* parent)
    : QObject(parent)
    , m_step(step)
    , m_settings(settings)
    , m_persists(persists)
{
    store();
}

void OnboardingModel::setStep(OnboardingStep step)
{
    if (step == m_step)
        return;
    const bool forward = position(step) > position(m_step);
    if (forward != m_isMovingForward) {
        m_isMovingForward = forward;
        Q_EMIT isMovingForwardChanged();
    }
    m_step = step;
    Q_EMIT stepChanged();
    store();
}

void OnboardingModel::back()
{
    const std::optional<OnboardingStep> before = previous(m_step);
    if (before && *before != OnboardingStep::signIn)
        setStep(*before);
}

void OnboardingModel::advance()
{
    if (const auto following = nextStep(m_step, m_settings.setupAccessOnly()))
        setStep(*following);
    else
        finish();
}

void OnboardingModel::followSignIn(bool isSignedIn)
{
    if (!isSignedIn)
        setStep(OnboardingStep::signIn);
    else if (m_step == OnboardingStep::signIn)
        advance();
}

void OnboardingModel::finish()
{
    if (!m_persists) {
        onFinishedWithoutSaving();
        return;
    }
    m_settings.setOnboardingStep(std::nullopt);
    m_settings.setSetupAccessOnly(false);
    m_settings.setHasCompletedOnboarding(true);
}

std::optional<OnboardingStep> OnboardingModel::nextStep(OnboardingStep after, bool setupAccessOnly)
{
    const std::optional<OnboardingStep> following = next(after);
    const auto isAccessStep = [](OnboardingStep step) {
        return step == OnboardingStep::permissions || step == OnboardingStep::microphone;
    };
    if (setupAccessOnly && isAccessStep(after))
        return following && isAccessStep(*following) ? following : std::nullopt;
    return following;
}

void OnboardingModel::store()
{
    if (m_persists)
        m_settings.setOnboardingStep(rawValue(m_step));
}

} // namespace ondrila
