#include "core/api/api_client.h"
#include "core/auth/in_memory_secure_store.h"
#include "core/auth/network_http_transport.h"
#include "core/auth/pkce.h"
#include "core/auth/supabase_session.h"
#include "devserver/dev_server.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/core/auth/auth_test_support.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::FakeHttpTransport;

const QString kExpired = u"This sign-in has expired. Sign in again."_s;
const QString kNotALink = u"That isn't a Ondrila sign-in link."_s;

AuthConfig configFor(const QString& base, const QString& key = u"ondrila-dev-publishable-key"_s)
{
    return AuthConfig{.supabaseURL = QUrl(base),
                      .publishableKey = key,
                      .webURL = QUrl(base),
                      .apiBaseURL = QUrl(base),
                      .urlScheme = u"ondrila"_s};
}

const QByteArray kRedeemed = R"({"accessToken":"a1","refreshToken":"r1","expiresIn":3600,"user":{"id":"u1","email":"dev@ondrila.test"}})";

class BrowserSignInTest : public ::testing::Test {
protected:
    std::unique_ptr<SupabaseSession> makeSession(const AuthConfig& config, std::shared_ptr<HttpTransport> transport)
    {
        auto session = std::make_unique<SupabaseSession>(config, store, std::move(transport), false,
                                                         clock.function(), sleeper.function());
        QObject::connect(session.get(), &SupabaseSession::stateChanged,
                         [this](const AuthState& state) { published.append(state); });
        return session;
    }

    std::optional<PendingSignIn> pending() const
    {
        const std::optional<QByteArray> bytes = QCoro::waitFor(store->read(u"pending-oauth"_s));
        return bytes ? std::optional<PendingSignIn>(PendingSignIn::fromJson(*bytes)) : std::nullopt;
    }

    std::shared_ptr<InMemorySecureStore> store = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<FakeHttpTransport> http = std::make_shared<FakeHttpTransport>();
    test::ManualWallClock clock;
    test::FakeSleeper sleeper;
    QList<AuthState> published;
};

TEST_F(BrowserSignInTest, LoginURLCarriesItsQueryInOrderAndTheStoredVerifiersChallenge)
{
    auto session = makeSession(configFor(u"https://ondrila.test/app"_s), http);
    const QUrl url = session->beginOAuth(SignInProvider::google);
    EXPECT_EQ(url.path(), u"/app/login"_s);
    const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems();
    ASSERT_EQ(items.size(), 5);
    const QStringList names = {items[0].first, items[1].first, items[2].first, items[3].first, items[4].first};
    EXPECT_EQ(names, (QStringList{u"from"_s, u"provider"_s, u"challenge"_s, u"state"_s, u"scheme"_s}));
    EXPECT_EQ(items[0].second, u"app"_s);
    EXPECT_EQ(items[1].second, u"google"_s);
    EXPECT_EQ(items[4].second, u"ondrila"_s);

    const std::optional<PendingSignIn> saved = pending();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->provider, u"google"_s);
    EXPECT_EQ(saved->createdAt, clock.now);
    EXPECT_EQ(items[2].second, PKCE::challenge(saved->codeVerifier));
    EXPECT_EQ(items[3].second, saved->state);
    EXPECT_EQ(saved->state.size(), 22);
    EXPECT_EQ(saved->codeVerifier.size(), 86);
}

TEST_F(BrowserSignInTest, NotConfiguredWritesNothing)
{
    for (const AuthConfig& config : {configFor(u"https://ondrila.test"_s, QString()),
                                     configFor(AuthConfig::notConfiguredURL().toString())}) {
        auto session = makeSession(config, http);
        EXPECT_THROW(
            {
                try {
                    session->beginOAuth(SignInProvider::apple);
                } catch (const AuthError& error) {
                    EXPECT_EQ(error, AuthError::notConfigured());
                    throw;
                }
            },
            AuthError);
        EXPECT_EQ(pending(), std::nullopt);
    }
}

TEST_F(BrowserSignInTest, CallbackChecks)
{
    auto session = makeSession(configFor(u"https://ondrila.test"_s), http);
    const QString state = QUrlQuery(session->beginOAuth(SignInProvider::apple)).queryItemValue(u"state"_s);
    const struct {
        QString url;
        QString error;
    } rows[] = {
        {u"ondrila://AUTH/handoff?code=c&state="_s + state, kNotALink},
        {u"ondrila://auth/hand%6Fff?code=c&state="_s + state, kNotALink},
        {u"ondrila://auth/handoff/?code=c&state="_s + state, kNotALink},
        {u"other://auth/handoff?code=c&state="_s + state, kNotALink},
        {u"ondrila://auth/handoff?state="_s + state, u"The sign-in didn't complete."_s},
        {u"ondrila://auth/handoff?code=c&error_description=%3Cb%3ENo%3C/b%3E+thanks"_s, u"<b>No</b> thanks"_s},
        {u"ondrila://auth/handoff?code=c"_s, kExpired},
        {u"ondrila://auth/handoff?code=c&state=wrong"_s, kExpired},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url.toStdString());
        EXPECT_EQ(test::resultOf(session->handleCallback(row.url)).authError(), AuthError::invalidCallback(row.error));
    }
    EXPECT_TRUE(http->requests.isEmpty());
    EXPECT_TRUE(pending()); // kept on every failure
}

TEST_F(BrowserSignInTest, ExpiresAt900Seconds)
{
    auto session = makeSession(configFor(u"https://ondrila.test"_s), http);
    const QString state = QUrlQuery(session->beginOAuth(SignInProvider::apple)).queryItemValue(u"state"_s);
    const QString callback = u"ONDRILA://auth/handoff?code=c&state="_s + state;

    clock.now = clock.now.plusSeconds(900);
    EXPECT_EQ(test::resultOf(session->handleCallback(callback)).authError(), AuthError::invalidCallback(kExpired));

    clock.now = clock.now.plusSeconds(-1);
    http->replies = {{.body = kRedeemed}};
    EXPECT_FALSE(test::resultOf(session->handleCallback(callback)).error);
    EXPECT_EQ(session->state(), AuthState::signedIn({u"u1"_s, u"dev@ondrila.test"_s}));
}

TEST_F(BrowserSignInTest, OnlyTheLatestSignInCanComplete)
{
    auto session = makeSession(configFor(u"https://ondrila.test"_s), http);
    const QString first = QUrlQuery(session->beginOAuth(SignInProvider::apple)).queryItemValue(u"state"_s);
    session->beginOAuth(SignInProvider::google);
    EXPECT_EQ(test::resultOf(session->handleCallback(u"ondrila://auth/handoff?code=c&state="_s + first)).authError(),
              AuthError::invalidCallback(kExpired));
}

TEST_F(BrowserSignInTest, RefusedRedeemKeepsThePendingSignIn)
{
    auto session = makeSession(configFor(u"https://ondrila.test"_s), http);
    const QString state = QUrlQuery(session->beginOAuth(SignInProvider::apple)).queryItemValue(u"state"_s);
    http->replies = {{.status = 400, .body = R"({"error":{"code":"invalid_code","message":"Link used."}})"}};
    EXPECT_EQ(test::resultOf(session->handleCallback(u"ondrila://auth/handoff?code=c&state="_s + state)).authError(),
              AuthError::invalidCallback(u"Link used."_s));
    EXPECT_TRUE(pending());
    EXPECT_TRUE(published.isEmpty());
}

// The "browser": fetches the login page and follows its link back to the program.
QCoro::Task<QString> followLoginPage(QUrl loginPage)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    std::unique_ptr<QNetworkReply> reply(co_await manager.get(QNetworkRequest(loginPage)));
    const QString html = QString::fromUtf8(reply->readAll());
    static const QRegularExpression link(u"<a id=\"continue\" href=\"([^\"]*)\""_s);
    QString callback = link.match(html).captured(1);
    callback.replace(u"&amp;"_s, u"&"_s);
    co_return callback;
}

class BrowserSignInEndToEnd : public BrowserSignInTest {
protected:
    void SetUp() override
    {
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok());
        base = u"http://127.0.0.1:%1"_s.arg(listening.port);
        session = makeSession(configFor(base), std::make_shared<NetworkHttpTransport>());
    }

    DevServer server;
    QString base;
    std::unique_ptr<SupabaseSession> session;
};

TEST_F(BrowserSignInEndToEnd, SignsInRefreshesForRealAndSignsOut)
{
    server.state().sessions.accessTokenLifetime = std::chrono::seconds(120);
    const QUrl login = session->beginOAuth(SignInProvider::google);
    const QString callback = test::resultOf(followLoginPage(login)).value.value_or(QString());
    ASSERT_TRUE(callback.startsWith(u"ondrila://auth/handoff?code="_s)) << callback.toStdString();

    bool signedInBeforeReturn = false;
    auto handled = test::capture(session->handleCallback(callback));
    QObject::connect(session.get(), &SupabaseSession::stateChanged, [&](const AuthState& state) {
        signedInBeforeReturn = state.isSignedIn() && !handled.isReady();
    });
    ASSERT_TRUE(test::finishes(handled));
    EXPECT_FALSE(QCoro::waitFor(handled).error);
    EXPECT_TRUE(signedInBeforeReturn);
    EXPECT_EQ(session->state().user->email, u"dev@ondrila.test"_s);
    EXPECT_TRUE(QCoro::waitFor(store->read(u"session"_s)));
    EXPECT_FALSE(QCoro::waitFor(store->read(u"pending-oauth"_s)));

    // The code is spent.
    session->beginOAuth(SignInProvider::google);
    const QString again = u"ondrila://auth/handoff?"_s + QUrl(callback).query(QUrl::FullyEncoded).section(u'&', 0, 0)
                          + u"&state="_s + pending()->state;
    EXPECT_EQ(test::resultOf(session->handleCallback(again)).authError()->errorCase(), AuthError::Case::invalidCallback);

    // The issued token works on the v1 routes; near its expiry it is refreshed at the server.
    APIClient api(QUrl(base), std::shared_ptr<TokenProvider>(session.get(), [](TokenProvider*) {}), false);
    const QString first = *test::resultOf(session->accessToken(false)).value;
    EXPECT_TRUE(test::resultOf(api.me()).value);
    clock.now = clock.now.plusSeconds(61);
    const QString second = *test::resultOf(session->accessToken(false)).value;
    EXPECT_NE(second, first);
    EXPECT_TRUE(server.state().sessions.acceptsAccessToken(second));
    EXPECT_TRUE(test::resultOf(api.me()).value);

    EXPECT_FALSE(test::resultOf(session->signOut()).error);
    EXPECT_FALSE(server.state().sessions.acceptsAccessToken(second));
    EXPECT_EQ(session->state(), AuthState::signedOut());
}

TEST_F(BrowserSignInEndToEnd, TheWebsitesRefusalIsShownAsItsText)
{
    QUrl login = session->beginOAuth(SignInProvider::apple);
    QUrlQuery query(login);
    query.addQueryItem(u"deny"_s, u"1"_s);
    login.setQuery(query);
    const QString callback = test::resultOf(followLoginPage(login)).value.value_or(QString());
    EXPECT_EQ(test::resultOf(session->handleCallback(callback)).authError(),
              AuthError::invalidCallback(u"User cancelled the sign-in"_s));
}

TEST_F(BrowserSignInEndToEnd, AWrongStateNeverReachesTheServer)
{
    const QString callback = test::resultOf(followLoginPage(session->beginOAuth(SignInProvider::apple))).value.value_or(QString());
    QString forged = callback;
    forged.replace(QRegularExpression(u"state=[^&]*"_s), u"state=forged"_s);
    EXPECT_EQ(test::resultOf(session->handleCallback(forged)).authError(), AuthError::invalidCallback(kExpired));
    EXPECT_FALSE(test::resultOf(session->handleCallback(callback)).error); // the code was not spent
}

} // namespace
} // namespace ondrila
