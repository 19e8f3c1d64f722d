#include "core/auth/auth_config.h"
#include "core/auth/auth_error.h"
#include "core/auth/sign_in_provider.h"

#include <gtest/gtest.h>

#include <limits>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(AuthErrorText, EveryCaseHasItsUserText)
{
    const struct {
        AuthError error;
        QString text;
    } rows[] = {
        {AuthError::invalidCallback(u"The sign-in didn't complete."_s), u"The sign-in didn't complete."_s},
        {AuthError::server(500, std::nullopt, u"Boom"_s), u"Boom"_s},
        {AuthError::transport(u"Connection refused"_s), u"Connection refused"_s},
        {AuthError::notConfigured(), u"This build isn't connected to a Ondrila account server yet."_s},
        {AuthError::signedOut(), u"Sign in to use Ondrila."_s},
        {AuthError::sessionExpired(), u"Your session expired. Sign in again."_s},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.error.errorDescription(), row.text);
        EXPECT_EQ(QString::fromUtf8(row.error.what()), row.text);
    }
}

TEST(AuthErrorText, RateLimitedRoundsTheWaitUp)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double seconds;
        const char* shown;
    } rows[] = {
        {2.5, "3"}, {60, "60"}, {0.2, "1"}, {-0.5, "0"}, {59.1, "60"}, {1, "1"},
        {inf, "60"}, {-inf, "60"}, {std::numeric_limits<double>::quiet_NaN(), "60"}, {1e300, "9200000000000000000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(AuthError::rateLimited(row.seconds).errorDescription(),
                  u"Too many attempts. Try again in "_s + QString::fromLatin1(row.shown) + u" s."_s);
    }
}

// The API client reads a token failure by its TokenError kind.
TEST(AuthErrorText, OnlyTransportIsATransportTokenError)
{
    EXPECT_EQ(AuthError::transport(u"offline"_s).kind(), TokenError::Kind::transport);
    for (const AuthError& error : {AuthError::signedOut(), AuthError::sessionExpired(), AuthError::notConfigured(),
                                   AuthError::rateLimited(3), AuthError::server(503, std::nullopt, u"x"_s),
                                   AuthError::invalidCallback(u"x"_s)})
        EXPECT_EQ(error.kind(), TokenError::Kind::refused);
}

TEST(AuthErrorText, EqualityComparesCaseAndPayload)
{
    EXPECT_EQ(AuthError::server(400, u"c"_s, u"m"_s), AuthError::server(400, u"c"_s, u"m"_s));
    EXPECT_FALSE(AuthError::server(400, u"c"_s, u"m"_s) == AuthError::server(400, std::nullopt, u"m"_s));
    EXPECT_FALSE(AuthError::rateLimited(2) == AuthError::rateLimited(2.5));
    EXPECT_FALSE(AuthError::invalidCallback(u"x"_s) == AuthError::transport(u"x"_s));
}

TEST(AuthConfigTest, ConfiguredNeedsAKeyAndARealAuthenticationServer)
{
    const AuthConfig base{.supabaseURL = QUrl(u"https://auth.example.com"_s),
                          .publishableKey = u"key"_s,
                          .webURL = QUrl(u"https://example.com"_s),
                          .apiBaseURL = QUrl(u"https://api.example.com"_s),
                          .urlScheme = u"ondrila"_s};
    EXPECT_TRUE(base.isConfigured());
    AuthConfig noKey = base;
    noKey.publishableKey.clear();
    EXPECT_FALSE(noKey.isConfigured());
    AuthConfig noHost = base;
    noHost.supabaseURL = QUrl(u"file:///auth"_s);
    EXPECT_FALSE(noHost.isConfigured());
    AuthConfig standIn = base;
    standIn.supabaseURL = AuthConfig::notConfiguredURL();
    EXPECT_FALSE(standIn.isConfigured());
    EXPECT_EQ(base.handoffRedirectURL(), u"ondrila://auth/handoff"_s);
}

TEST(SignInProviderTest, OnlyTheExactTextFormsMakeAProvider)
{
    EXPECT_EQ(allSignInProviders(), (QList<SignInProvider>{SignInProvider::apple, SignInProvider::google}));
    EXPECT_EQ(signInProviderFromText(u"google"_s), SignInProvider::google);
    EXPECT_EQ(toText(SignInProvider::apple), u"apple"_s);
    EXPECT_EQ(signInProviderFromText(u"Apple"_s), std::nullopt);
    EXPECT_EQ(signInProviderFromText(QString()), std::nullopt);
}

} // namespace
} // namespace ondrila
