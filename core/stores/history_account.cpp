#include "core/stores/history_account.h"

#include "core/auth/auth_model.h"

namespace ondrila {

HistoryAccount HistoryAccount::of(AuthModel& auth)
{
    return {.isSignedIn = [&auth] { return auth.isSignedIn(); },
            .settings = [&auth]() -> std::optional<MeSettings> {
                if (!auth.me())
                    return std::nullopt;
                return auth.me()->settings;
            },
            .applySettings = [&auth](const MeSettings& settings) { auth.applySettings(settings); }};
}

} // namespace ondrila
