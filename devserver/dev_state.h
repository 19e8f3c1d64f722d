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
};

// Everything the development server knows, kept in memory only: a restart starts over.
struct DevState {
    std::vector<DevAccount> accounts;
    // The signed-in user's actions, dictation preferences, history and billing.
    DevUserData userData = DevUserData::seeded();
    // Sign-in codes and the sessions issued for them.
    DevSessions sessions;
    // Checkout and portal pages, and a purchase waiting for its synchronisation.
    DevBilling billing;

    // The state a fresh server starts with: one free account to sign in as.
    static DevState seeded();
};

} // namespace ondrila
