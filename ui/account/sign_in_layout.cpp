#include "ui/account/sign_in_layout.h"

namespace ondrila {

SignInLayout signInLayout(const SignInState& state)
{
    if (!state.configured)
        return {.showsProviders = false, .providersEnabled = false, .loading = std::nullopt, .statusLine = SignInStatusLine::none};
    SignInLayout layout;
    layout.providersEnabled = !state.waitingFor && !state.isWorking;
    layout.loading = state.waitingFor;
    layout.statusLine = state.errorMessage ? SignInStatusLine::error
        : state.waitingFor                 ? SignInStatusLine::waiting
                                           : SignInStatusLine::note;
    layout.waitingActionsEnabled = !state.isWorking;
    return layout;
}

} // namespace ondrila
