#pragma once

#include "core/auth/sign_in_provider.h"

#include <QString>

#include <optional>

namespace ondrila {

// What the account model says, as the sign-in screen reads it.
struct SignInState {
    bool configured = true; // false while the build has no account server
    std::optional<SignInProvider> waitingFor; // the provider whose browser sign-in is pending
    bool isWorking = false; // the sign-in is being completed
    std::optional<QString> errorMessage;

    friend bool operator==(const SignInState&, const SignInState&) = default;
};

// The line under the provider buttons.
enum class SignInStatusLine {
    none, // no buttons either: the configuration message stands alone
    error, // the error text, in amber
    waiting, // the waiting view with its two actions
    note, // where signing in takes the user
};

// What the sign-in screen shows for a state.
struct SignInLayout {
    bool showsProviders = true; // else the configuration message
    bool providersEnabled = true;
    std::optional<SignInProvider> loading; // whose button shows the spinner
    SignInStatusLine statusLine = SignInStatusLine::note;
    bool waitingActionsEnabled = true; // "Open browser again" and "Cancel"

    friend bool operator==(const SignInLayout&, const SignInLayout&) = default;
};

// An unconfigured build offers no sign-in, whatever else is set. Otherwise the providers are
// disabled while a browser sign-in is pending or being completed, and the status line is the
// error, else the waiting view, else the note.
SignInLayout signInLayout(const SignInState& state);

} // namespace ondrila
