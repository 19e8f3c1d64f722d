#pragma once

#include "core/api/me_response.h"

#include <functional>
#include <optional>

namespace ondrila {

class AuthModel;

// What the History store needs of the account model.
struct HistoryAccount {
    std::function<bool()> isSignedIn;                     // signed in or in developer mode
    std::function<std::optional<MeSettings>()> settings;  // none while no account data is loaded
    std::function<void(const MeSettings&)> applySettings; // replaces them in the account data, if any

    static HistoryAccount of(AuthModel& auth);
};

} // namespace ondrila
