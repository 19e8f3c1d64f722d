#pragma once

#include <QString>
#include <QUrl>

namespace ondrila {

// The two servers as the accounts subsystem sees them, and the program's own URL scheme.
struct AuthConfig {
    QUrl supabaseURL; // the authentication REST API; notConfiguredURL() when there is none
    QString publishableKey;
    QUrl webURL; // the website with the sign-in page
    QUrl apiBaseURL; // the account server with the handoff redeem
    QString urlScheme;

    // The stand-in for a server address the build does not have, on the reserved .invalid domain.
    static QUrl notConfiguredURL();

    // A publishable key and a real authentication server: a host that is not the stand-in's.
    bool isConfigured() const;
    // "<urlScheme>://auth/handoff".
    QString handoffRedirectURL() const;

    friend bool operator==(const AuthConfig&, const AuthConfig&) = default;
};

} // namespace ondrila
