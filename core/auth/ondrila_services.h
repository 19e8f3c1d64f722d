#pragma once

#include "core/api/billing_api.h"
#include "core/api/ondrila_api.h"
#include "core/auth/app_config.h"
#include "core/auth/secure_store.h"
#include "core/auth/supabase_session.h"

#include <memory>
#include <optional>

namespace ondrila {

// The long-lived services everything that talks to the account server shares, built once at
// start: the token session, and the account server client as both of its interfaces (one object).
struct OndrilaServices {
    std::shared_ptr<SupabaseSession> session;
    std::shared_ptr<OndrilaAPI> api;
    std::shared_ptr<BillingAPI> billingAPI;
    std::optional<QString> developerLabel;

    // The label "Demo mode", exactly.
    bool isDemo() const;

    // Creates the token session (which reads its stored session at once, or later: `restore`) and
    // the API client with the session as its token provider. No network traffic; cannot fail.
    static OndrilaServices make(const AppConfig& config, std::shared_ptr<SecureStore> store,
                                bool schedulesRefresh,
                                SupabaseSession::Restore restore = SupabaseSession::Restore::atOnce);
};

} // namespace ondrila
