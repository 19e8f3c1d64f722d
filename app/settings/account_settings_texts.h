#pragma once

#include <QString>

namespace ondrila {

// The words of the Account page.
struct AccountSettingsTexts {
    static QString section() { return QStringLiteral("Account"); }
    static QString signedInAs() { return QStringLiteral("Signed in as"); }
    static QString plan() { return QStringLiteral("Plan"); }
    static QString planDescription() { return QStringLiteral("Change it, or manage billing, under Plan & billing."); }
    static QString planAndBilling() { return QStringLiteral("Plan & billing"); }
    static QString signOutRow() { return QStringLiteral("Sign out"); }
    static QString signOutDescription() { return QStringLiteral("Sign out of Ondrila on this computer."); }
    static QString signOut() { return QStringLiteral("Sign Out"); }
    static QString mode() { return QStringLiteral("Mode"); }
    static QString notSignedIn() { return QStringLiteral("Not signed in"); }
    static QString notSignedInDescription() { return QStringLiteral("Sign in to dictate, edit and ask."); }
    static QString signIn() { return QStringLiteral("Sign In"); }
};

} // namespace ondrila
