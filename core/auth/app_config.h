#pragma once

#include "core/auth/auth_config.h"

#include <QString>
#include <QUrl>
#include <QVariantHash>

#include <optional>

namespace ondrila {

// The build configuration: the three server addresses, the publishable key, the program's URL
// scheme and identifiers. Read once from the key file :/Info.ini and never changed. A missing
// server address is never replaced by a guess: it reads as the .invalid stand-in, and the build
// then counts as not configured.
struct AppConfig {
    QUrl apiBaseURL;                   // "OndrilaAPIBaseURL": any valid URL
    QUrl webURL;                       // "OndrilaWebURL": a valid URL with a host
    std::optional<QUrl> supabaseURL;   // "OndrilaSupabaseURL": a valid URL with a host
    QString publishableKey;            // "OndrilaSupabasePublishableKey", as it stands
    QString urlScheme;                 // "OndrilaURLScheme"; "ondrila" when empty
    QString bundleID;                  // the program's identifier, "com.ondrila.app"
    std::optional<QString> appGroup;   // "OndrilaAppGroup" when not empty
    std::optional<QString> keychainGroup; // "OndrilaKeychainGroup": not empty, no leading ".", holds ".com."

    // From the keys of an information file: each value trimmed of spaces and tabs; a missing or
    // non-text value counts as empty. `bundleIdentifier` loses one trailing ".keyboard".
    static AppConfig fromInfo(const QVariantHash& info, const QString& bundleIdentifier = QStringLiteral("com.ondrila.app"));
    // The keys of an INI key file (the program's is :/Info.ini).
    static AppConfig fromInfoFile(const QString& path);
    // The program's configuration, read from :/Info.ini on first use.
    static const AppConfig& current();

    AuthConfig authConfig() const;
    // An authentication server, its publishable key, the account server and the website.
    bool isAuthConfigured() const;

    // The program's own callbacks, decided on the URL text: the scheme in any letter case, the
    // host exactly ("auth", "billing", "voice"), and for the sign-in the path exactly "/handoff".
    bool isAuthHandoffURL(const QString& url) const;
    bool isBillingURL(const QString& url) const;
    bool isVoiceURL(const QString& url) const;

    // The environment marks a test host ("XCTestConfigurationFilePath"); read once per process.
    static bool isRunningTests();

private:
    bool hasOwnSchemeAndHost(const QString& url, const QString& host, const std::optional<QString>& path) const;
};

} // namespace ondrila
