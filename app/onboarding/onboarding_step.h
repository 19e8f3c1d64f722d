#pragma once

#include <QString>

#include <array>
#include <optional>

namespace ondrila {

// The steps of the first-run onboarding, in the order the user meets them. A step's position is
// its index in that order; its raw value is what the settings store keeps.
enum class OnboardingStep { signIn, permissions, microphone, dictateKey, dictate, editKey, edit, askKey, ask, done };

inline constexpr std::array allOnboardingSteps{
    OnboardingStep::signIn,  OnboardingStep::permissions, OnboardingStep::microphone, OnboardingStep::dictateKey,
    OnboardingStep::dictate, OnboardingStep::editKey,     OnboardingStep::edit,       OnboardingStep::askKey,
    OnboardingStep::ask,     OnboardingStep::done};

QString rawValue(OnboardingStep step);
// Exact, case-sensitive match of a raw value.
std::optional<OnboardingStep> onboardingStepFromRawValue(const QString& text);

int position(OnboardingStep step);
// None after done.
std::optional<OnboardingStep> next(OnboardingStep step);
// None before signIn.
std::optional<OnboardingStep> previous(OnboardingStep step);

// The stage the progress header marks: 0 signing in, 1 access (permissions and microphone), 2 the
// shortcuts and everything after them.
int progressStage(OnboardingStep step);
// How far along the header's bar is: (position + 1) / 10, from 0.1 on signIn to 1.0 on done.
double progressFraction(OnboardingStep step);

} // namespace ondrila
