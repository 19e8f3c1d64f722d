#include "core/auth/app_config.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QVariantHash kComplete{
    {u"OndrilaAPIBaseURL"_s, u"https://api.ondrila.test"_s},
    {u"OndrilaWebURL"_s, u"https://ondrila.test"_s},
    {u"OndrilaSupabaseURL"_s, u"https://auth.ondrila.test"_s},
    {u"OndrilaSupabasePublishableKey"_s, u"pk"_s},
    {u"OndrilaURLScheme"_s, u"ondrila"_s},
};

AppConfig with(const QString& key, const QVariant& value)
{
    QVariantHash info = kComplete;
    info.insert(key, value);
    return AppConfig::fromInfo(info);
}

TEST(AppConfigTest, NoKeysIsNotConfiguredAndGuessesNoServer)
{
    const AppConfig config = AppConfig::fromInfo({});
    EXPECT_EQ(config.apiBaseURL, AuthConfig::notConfiguredURL());
    EXPECT_EQ(config.webURL, AuthConfig::notConfiguredURL());
    EXPECT_EQ(config.supabaseURL, std::nullopt);
    EXPECT_EQ(config.publishableKey, QString());
    EXPECT_EQ(config.urlScheme, u"ondrila"_s);
    EXPECT_EQ(config.bundleID, u"com.ondrila.app"_s);
    EXPECT_EQ(config.appGroup, std::nullopt);
    EXPECT_EQ(config.keychainGroup, std::nullopt);
    EXPECT_FALSE(config.isAuthConfigured());
    EXPECT_EQ(config.authConfig().supabaseURL, AuthConfig::notConfiguredURL());
    EXPECT_FALSE(config.authConfig().isConfigured());
}

TEST(AppConfigTest, ReadsTrimsAndChecksEachKey)
{
    EXPECT_TRUE(AppConfig::fromInfo(kComplete).isAuthConfigured());
    EXPECT_EQ(with(u"OndrilaWebURL"_s, u" \thttps://web.test\t "_s).webURL, QUrl(u"https://web.test"_s));
    EXPECT_EQ(with(u"OndrilaURLScheme"_s, u"   "_s).urlScheme, u"ondrila"_s);
    EXPECT_EQ(with(u"OndrilaAPIBaseURL"_s, u"/relative"_s).apiBaseURL, QUrl(u"/relative"_s));
    EXPECT_EQ(with(u"OndrilaWebURL"_s, u"/relative"_s).webURL, AuthConfig::notConfiguredURL());
    EXPECT_EQ(with(u"OndrilaSupabaseURL"_s, u"/relative"_s).supabaseURL, std::nullopt);
    EXPECT_EQ(with(u"OndrilaSupabaseURL"_s, 42).supabaseURL, std::nullopt);
    EXPECT_EQ(with(u"OndrilaSupabasePublishableKey"_s, true).publishableKey, QString());

    const AppConfig noKey = with(u"OndrilaSupabasePublishableKey"_s, QString());
    EXPECT_FALSE(noKey.isAuthConfigured());
    EXPECT_EQ(noKey.authConfig().supabaseURL, QUrl(u"https://auth.ondrila.test"_s));
    // A missing account server or website is "not configured", never the development server.
    EXPECT_FALSE(with(u"OndrilaAPIBaseURL"_s, QString()).isAuthConfigured());
    EXPECT_FALSE(with(u"OndrilaWebURL"_s, QString()).isAuthConfigured());
}

TEST(AppConfigTest, GroupsAndBundleIdentifier)
{
    EXPECT_EQ(with(u"OndrilaKeychainGroup"_s, u"TEAM.com.ondrila.shared"_s).keychainGroup, u"TEAM.com.ondrila.shared"_s);
    EXPECT_EQ(with(u"OndrilaKeychainGroup"_s, u".com.ondrila"_s).keychainGroup, std::nullopt);
    EXPECT_EQ(with(u"OndrilaKeychainGroup"_s, u"com.ondrila.shared"_s).keychainGroup, std::nullopt);
    EXPECT_EQ(with(u"OndrilaAppGroup"_s, u"group.x"_s).appGroup, u"group.x"_s);
    EXPECT_EQ(AppConfig::fromInfo({}, u"com.ondrila.app.keyboard"_s).bundleID, u"com.ondrila.app"_s);
    EXPECT_EQ(AppConfig::fromInfo({}, u"com.keyboard.app"_s).bundleID, u"com.keyboard.app"_s);
}

TEST(AppConfigTest, CallbackURLsAreDecidedOnTheirText)
{
    const AppConfig config = AppConfig::fromInfo(kComplete);
    const struct {
        const char* url;
        bool handoff;
        bool billing;
        bool voice;
    } rows[] = {
        {"ondrila://auth/handoff", true, false, false},
        {"ONDRILA://auth/handoff?code=1#x", true, false, false},
        {"ondrila://auth/handoff/", false, false, false},
        {"ondrila://AUTH/handoff", false, false, false},
        {"ondrila://auth/hand%6Fff", false, false, false},
        {"ondrila://auth/Handoff", false, false, false},
        {"ondrila:auth/handoff", false, false, false},
        {"other://auth/handoff", false, false, false},
        {"ondrila://billing/any/path?x=1", false, true, false},
        {"https://billing", false, false, false},
        {"ondrila://voice", false, false, true},
        {"auth/handoff", false, false, false},
        {"", false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        const QString url = QString::fromLatin1(row.url);
        EXPECT_EQ(config.isAuthHandoffURL(url), row.handoff);
        EXPECT_EQ(config.isBillingURL(url), row.billing);
        EXPECT_EQ(config.isVoiceURL(url), row.voice);
    }
}

TEST(AppConfigTest, TheBuiltInKeyFileConfiguresTheDevelopmentServer)
{
    const AppConfig& config = AppConfig::current();
    EXPECT_TRUE(config.isAuthConfigured());
    EXPECT_EQ(config.urlScheme, u"ondrila"_s);
    EXPECT_EQ(config.apiBaseURL.host(), u"127.0.0.1"_s);
}

} // namespace
} // namespace ondrila
