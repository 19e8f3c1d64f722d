#pragma once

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

    // The state a fresh server starts with: one free account to sign in as.
    static DevState seeded();
};

} // namespace ondrila
