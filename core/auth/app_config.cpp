#include "core/auth/app_config.h"

#include "core/auth/url_text.h"

#include <QSettings>

namespace ondrila {
namespace {

QString trimmedBlanks(QString text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(start, end - start);
}

QString readKey(const QVariantHash& info, const QString& key)
{
    const QVariant value = info.value(key);
    if (value.typeId() != QMetaType::QString)
        return {};
    return trimmedBlanks(value.toString());
}

std::optional<QUrl> validURL(const QString& text, bool needsHost)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || (needsHost && url.host().isEmpty()))
        return std::nullopt;
    return url;
}

std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

AppConfig AppConfig::fromInfo(const QVariantHash& info, const QString& bundleIdentifier)
{
    AppConfig config;
    config.apiBaseURL = validURL(readKey(info, QStringLiteral("OndrilaAPIBaseURL")), false)
                            .value_or(AuthConfig::notConfiguredURL());
    config.webURL = validURL(readKey(info, QStringLiteral("OndrilaWebURL")), true)
                        .value_or(AuthConfig::notConfiguredURL());
    config.supabaseURL = validURL(readKey(info, QStringLiteral("OndrilaSupabaseURL")), true);
    config.publishableKey = readKey(info, QStringLiteral("OndrilaSupabasePublishableKey"));
    config.urlScheme = nonEmpty(readKey(info, QStringLiteral("OndrilaURLScheme"))).value_or(QStringLiteral("ondrila"));
    config.bundleID = bundleIdentifier.isEmpty() ? QStringLiteral("com.ondrila.app") : bundleIdentifier;
    if (config.bundleID.endsWith(u".keyboard"))
        config.bundleID.chop(qsizetype(sizeof(".keyboard") - 1));
    config.appGroup = nonEmpty(readKey(info, QStringLiteral("OndrilaAppGroup")));
    const QString keychainGroup = readKey(info, QStringLiteral("OndrilaKeychainGroup"));
    if (!keychainGroup.isEmpty() && !keychainGroup.startsWith(u'.') && keychainGroup.contains(u".com."))
        config.keychainGroup = keychainGroup;
    return config;
}

AppConfig AppConfig::fromInfoFile(const QString& path)
{
    QSettings file(path, QSettings::IniFormat);
    QVariantHash info;
    for (const QString& key : file.allKeys())
        info.insert(key, file.value(key));
    return fromInfo(info);
}

const AppConfig& AppConfig::current()
{
    static const AppConfig config = fromInfoFile(QStringLiteral(":/Info.ini"));
    return config;
}

AuthConfig AppConfig::authConfig() const
{
    return AuthConfig{
        .supabaseURL = supabaseURL.value_or(AuthConfig::notConfiguredURL()),
        .publishableKey = publishableKey,
        .webURL = webURL,
        .apiBaseURL = apiBaseURL,
        .urlScheme = urlScheme,
    };
}

bool AppConfig::isAuthConfigured() const
{
    const QUrl missing = AuthConfig::notConfiguredURL();
    return supabaseURL && !publishableKey.isEmpty() && apiBaseURL != missing && webURL != missing;
}

bool AppConfig::hasOwnSchemeAndHost(const QString& url, const QString& host,
                                    const std::optional<QString>& path) const
{
    const std::optional<UrlText> parts = UrlText::split(url);
    if (!parts || !parts->scheme || parts->scheme->toLower() != urlScheme.toLower())
        return false;
    if (parts->host != host)
        return false;
    return !path || parts->path == *path;
}

bool AppConfig::isAuthHandoffURL(const QString& url) const
{
    return hasOwnSchemeAndHost(url, QStringLiteral("auth"), QStringLiteral("/handoff"));
}

bool AppConfig::isBillingURL(const QString& url) const
{
    return hasOwnSchemeAndHost(url, QStringLiteral("billing"), std::nullopt);
}

bool AppConfig::isVoiceURL(const QString& url) const
{
    return hasOwnSchemeAndHost(url, QStringLiteral("voice"), std::nullopt);
}

bool AppConfig::isRunningTests()
{
    static const bool runningTests = qEnvironmentVariableIsSet("XCTestConfigurationFilePath");
    return runningTests;
}

} // namespace ondrila
