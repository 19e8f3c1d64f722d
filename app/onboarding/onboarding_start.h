#pragma once

#include "app/input/microphone_access.h"
#include "app/onboarding/onboarding_step.h"

#include <QString>

#include <optional>

namespace ondrila {

// What decides where a new onboarding begins.
struct OnboardingStart {
    std::optional<QString> savedStep; // the stored raw value, as found
    bool isSignedIn = false;
    MicrophoneAccess::Permission microphone = MicrophoneAccess::Permission::undetermined;
    bool accessibility = false;

    // signIn when signed out. Signed in: the saved step when the microphone is granted,
    // accessibility is on and a known step other than signIn was saved; permissions otherwise.
    OnboardingStep step() const;
};

} // namespace ondrila
