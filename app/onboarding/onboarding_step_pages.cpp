#include "app/onboarding/onboarding_step_pages.h"

#include "app/account/sign_in_screen.h"
#include "app/onboarding/ask_practice.h"
#include "app/onboarding/dictate_practice.h"
#include "app/onboarding/done_step.h"
#include "app/onboarding/edit_practice.h"
#include "app/onboarding/key_step.h"
#include "app/onboarding/microphone_step.h"
#include "app/onboarding/permissions_step.h"

namespace ondrila {

QWidget* makeOnboardingStepPage(OnboardingStep step, AppEnvironment& environment, OnboardingModel& model)
{
    switch (step) {
    case OnboardingStep::signIn:
        return new SignInScreen(environment, false);
    case OnboardingStep::permissions:
        return new PermissionsStep(environment, model);
    case OnboardingStep::done:
        return new DoneStep(environment, model);
    case OnboardingStep::microphone:
        return new MicrophoneStep(environment, model);
    case OnboardingStep::dictateKey:
        return new KeyStep(KeyStep::Chord::dictate, environment, model);
    case OnboardingStep::editKey:
        return new KeyStep(KeyStep::Chord::edit, environment, model);
    case OnboardingStep::askKey:
        return new KeyStep(KeyStep::Chord::ask, environment, model);
    case OnboardingStep::dictate:
        return new DictatePractice(environment, model);
    case OnboardingStep::edit:
        return new EditPractice(environment, model);
    case OnboardingStep::ask:
        break;
    }
    return new AskPractice(environment, model);
}

} // namespace ondrila
