#pragma once

#include "app/onboarding/onboarding_step.h"

class QWidget;

namespace ondrila {

class AppEnvironment;
class OnboardingModel;

// The page of each step, made afresh every time the flow enters the step.
QWidget* makeOnboardingStepPage(OnboardingStep step, AppEnvironment& environment, OnboardingModel& model);

} // namespace ondrila
