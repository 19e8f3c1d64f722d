#include "core/auth/auth_config.h"

namespace ondrila {

QUrl AuthConfig::notConfiguredURL()
{
    return QUrl(QStringLiteral("https://not-configured.invalid"));
}

bool AuthConfig::isConfigured() const
{
    const QString host = supabaseURL.host(QUrl::FullyEncoded);
    return !publishableKey.isEmpty() && !host.isEmpty() && host != notConfiguredURL().host();
}

QString AuthConfig::handoffRedirectURL() const
{
    return urlScheme + QStringLiteral("://auth/handoff");
}

} // namespace ondrila
