#pragma once

#include "devserver/dev_billing.h"
#include "devserver/dev_sessions.h"
#include "devserver/dev_user_data.h"

#include <QString>

#include <vector>

namespace ondrila {

// An account of the development server. `planId` is the plan's raw value ("free", "hobby", "pro").
struct DevAccount {
    QString id;
    QString email;
    QString displayName;
    QString planId;

    friend bool operator==(const DevAccount&, const DevAccount&) = default;
};

// Everything the development server knows, in memory. With a state folder (DevServer::keepStateIn)
// the account, its user's data and the sessions are kept there across restarts; without one a
// restart starts over.
struct DevState {
    std::vector<DevAccount> accounts;
    // The signed-in user's actions, dictation preferences, history and billing.
    DevUserData userData = DevUserData::newAccount();
    // Sign-in codes and the sessions issued for them.
    DevSessions sessions;
    // Checkout and portal pages, and a purchase waiting for its synchronisation.
    DevBilling billing;
    // The sign-in page refuses every sign-in, as with "deny=1".
    bool refusesSignIn = false;

    // The state a fresh server starts with: one new free account to sign in as.
    static DevState seeded();
};

} // namespace ondrila
