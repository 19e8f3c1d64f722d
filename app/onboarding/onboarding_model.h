#pragma once

#include "app/onboarding/onboarding_step.h"

#include <QObject>

#include <functional>
#include <optional>

namespace ondrila {

class AppSettings;

// The onboarding's current step, shared by every step page. While it persists, the settings
// keep the raw value of the current step from construction until finish(), so a relaunch can
// resume there. Main thread only.
class OnboardingModel : public QObject {
    Q_OBJECT

public:
    // Persisting: stores the step at once (the key is written even when it already holds it).
    OnboardingModel(AppSettings& settings, OnboardingStep step, bool persists = true, QObject* parent = nullptr);

    OnboardingStep step() const { return m_step; }
    // The only way the step changes. The same step again does nothing; otherwise
    // isMovingForward follows the move (set before the step, for the page transition) and,
    // when persisting, the new step is stored.
    void setStep(OnboardingStep step);
    // Whether the last change of step went to a later position; true before any change.
    bool isMovingForward() const { return m_isMovingForward; }
    bool persists() const { return m_persists; }

    // One step back, but never back to signIn.
    void back();
    // The step after the current one by nextStep(), or finish() when there is none: what every
    // page's Continue does.
    void advance();
    // Signed out: back to signIn from any step. Signed in on signIn: advance(). Nothing else.
    void followSignIn(bool isSignedIn);
    // Persisting: removes the stored step, ends the access-only flow, then marks the onboarding
    // completed, in that order. Otherwise only calls onFinishedWithoutSaving.
    void finish();

    // The step that follows after, or none when the onboarding is to finish. The access-only
    // flow ends after microphone; everywhere else the order of the steps holds.
    static std::optional<OnboardingStep> nextStep(OnboardingStep after, bool setupAccessOnly);

    std::function<void()> onFinishedWithoutSaving = [] {};

Q_SIGNALS:
    void stepChanged();
    void isMovingForwardChanged();

private:
    void store();

    OnboardingStep m_step;
    bool m_isMovingForward = true;
    AppSettings& m_settings;
    const bool m_persists;
};

} // namespace ondrila
