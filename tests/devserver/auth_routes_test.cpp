#include "devserver/dev_server.h"
#include "tests/devserver/wait_until.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QString kVerifier = u"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"_s;
const QString kChallenge = u"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"_s;

TEST(DevSessionsTest, CodesAreSingleUseAndBoundToTheChallenge)
{
    DevSessions sessions;
    const QString code = sessions.issueCode(u"acct"_s, kChallenge);
    EXPECT_FALSE(sessions.redeem(code, u"wrong-verifier"_s));
    EXPECT_FALSE(sessions.redeem(code, kVerifier)); // spent by the failed attempt

    const QString fresh = sessions.issueCode(u"acct"_s, kChallenge);
    const std::optional<DevSessions::Grant> grant = sessions.redeem(fresh, kVerifier);
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->accountId, u"acct"_s);
    EXPECT_TRUE(sessions.acceptsAccessToken(grant->accessToken));
    EXPECT_FALSE(sessions.redeem(fresh, kVerifier));

    sessions.codeLifetime = std::chrono::milliseconds(0);
    EXPECT_FALSE(sessions.redeem(sessions.issueCode(u"acct"_s, kChallenge), kVerifier));
}

TEST(DevSessionsTest, RefreshRotatesAndAReusedTokenEndsTheSession)
{
    DevSessions sessions;
    const DevSessions::Grant first = *sessions.redeem(sessions.issueCode(u"acct"_s, kChallenge), kVerifier);
    DevSessions::RefreshRefusal refusal{};
    const std::optional<DevSessions::Grant> second = sessions.refresh(first.refreshToken, refusal);
    ASSERT_TRUE(second);
    EXPECT_NE(second->accessToken, first.accessToken);
    EXPECT_NE(second->refreshToken, first.refreshToken);
    EXPECT_FALSE(sessions.acceptsAccessToken(first.accessToken));
    EXPECT_TRUE(sessions.acceptsAccessToken(second->accessToken));

    EXPECT_FALSE(sessions.refresh(first.refreshToken, refusal));
    EXPECT_EQ(refusal, DevSessions::RefreshRefusal::alreadyUsed);
    EXPECT_FALSE(sessions.acceptsAccessToken(second->accessToken));
    EXPECT_FALSE(sessions.refresh(u"unknown"_s, refusal));
    EXPECT_EQ(refusal, DevSessions::RefreshRefusal::notFound);
}

TEST(DevSessionsTest, ShortLivedAccessTokensExpire)
{
    DevSessions sessions;
    sessions.accessTokenLifetime = std::chrono::seconds(0);
    const DevSessions::Grant grant = *sessions.redeem(sessions.issueCode(u"acct"_s, kChallenge), kVerifier);
    EXPECT_EQ(grant.expiresIn, 0);
    EXPECT_FALSE(sessions.acceptsAccessToken(grant.accessToken));
    EXPECT_FALSE(sessions.logout(grant.accessToken));
}

class AuthRoutesTest : public ::testing::Test {
protected:
    struct Reply {
        int status = 0;
        QByteArray body;
    };

    void SetUp() override
    {
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok());
        port = listening.port;
        network.setProxy(QNetworkProxy::NoProxy);
    }

    Reply send(const QByteArray& method, const QString& target, const QByteArray& body = {},
               const QList<QPair<QByteArray, QByteArray>>& headers = {})
    {
        QNetworkRequest request(QUrl(u"http://127.0.0.1:%1%2"_s.arg(port).arg(target)));
        request.setRawHeader("Content-Type", "application/json");
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        std::unique_ptr<QNetworkReply> reply(method == "GET" ? network.get(request)
                                                             : network.sendCustomRequest(request, method, body));
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }

    // The callback the login page sends the browser to.
    QUrl loginCallback(const QString& query)
    {
        const Reply page = send("GET", u"/login?"_s + query);
        EXPECT_EQ(page.status, 200) << page.body.toStdString();
        static const QRegularExpression link(u"id=\"continue\" href=\"([^\"]*)\""_s);
        return QUrl(link.match(QString::fromUtf8(page.body)).captured(1).replace(u"&amp;"_s, u"&"_s));
    }

    // The session a sign-in through the login page redeems.
    QJsonObject signIn()
    {
        const QUrl callback =
            loginCallback(u"from=app&provider=apple&challenge=%1&state=s&scheme=ondrila"_s.arg(kChallenge));
        const QByteArray redeemBody = QJsonDocument(QJsonObject{{u"code"_s, QUrlQuery(callback).queryItemValue(u"code"_s)},
                                                                {u"verifier"_s, kVerifier}}).toJson();
        return json(send("POST", u"/v1/auth/handoff/redeem"_s, redeemBody).body);
    }

    static QJsonObject json(const QByteArray& body) { return QJsonDocument::fromJson(body).object(); }

    DevServer server;
    quint16 port = 0;
    QNetworkAccessManager network;
    const QByteArray key = "ondrila-dev-publishable-key";
};

TEST_F(AuthRoutesTest, LoginRedeemRefreshAndLogout)
{
    const QUrl callback = loginCallback(u"from=app&provider=google&challenge=%1&state=st%2Bx&scheme=ondrila"_s.arg(kChallenge));
    EXPECT_EQ(callback.scheme(), u"ondrila"_s);
    EXPECT_EQ(callback.host(), u"auth"_s);
    EXPECT_EQ(callback.path(), u"/handoff"_s);
    const QUrlQuery query(callback);
    EXPECT_EQ(query.queryItemValue(u"state"_s, QUrl::FullyDecoded), u"st+x"_s);
    const QString code = query.queryItemValue(u"code"_s);

    const QByteArray redeemBody = QJsonDocument(QJsonObject{{u"code"_s, code}, {u"verifier"_s, kVerifier}}).toJson();
    const Reply redeemed = send("POST", u"/v1/auth/handoff/redeem"_s, redeemBody);
    ASSERT_EQ(redeemed.status, 200) << redeemed.body.toStdString();
    const QJsonObject session = json(redeemed.body);
    EXPECT_EQ(session[u"user"_s][u"email"_s].toString(), u"dev@ondrila.test"_s);
    const QByteArray bearer = "Bearer " + session[u"accessToken"_s].toString().toUtf8();
    EXPECT_EQ(send("GET", u"/v1/me"_s, {}, {{"Authorization", bearer}}).status, 200);

    const Reply again = send("POST", u"/v1/auth/handoff/redeem"_s, redeemBody);
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(json(again.body)[u"error"_s][u"code"_s].toString(), u"invalid_code"_s);

    const QByteArray refreshBody =
        QJsonDocument(QJsonObject{{u"refresh_token"_s, session[u"refreshToken"_s]}}).toJson();
    EXPECT_EQ(send("POST", u"/auth/v1/token?grant_type=refresh_token"_s, refreshBody).status, 401); // no key
    const Reply refreshed =
        send("POST", u"/auth/v1/token?grant_type=refresh_token"_s, refreshBody, {{"apikey", key}});
    ASSERT_EQ(refreshed.status, 200) << refreshed.body.toStdString();
    const QJsonObject tokens = json(refreshed.body);
    EXPECT_TRUE(tokens[u"expires_in"_s].isDouble());
    EXPECT_EQ(send("GET", u"/v1/me"_s, {}, {{"Authorization", bearer}}).status, 401); // rotated away

    const Reply reused = send("POST", u"/auth/v1/token?grant_type=refresh_token"_s, refreshBody, {{"apikey", key}});
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(json(reused.body)[u"error_code"_s].toString(), u"refresh_token_already_used"_s);
}

TEST_F(AuthRoutesTest, ASignInOutlivesARestartOnTheSameStateFolder)
{
    const QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(server.keepStateIn(dir.path(), error)) << error.toStdString();
    const QJsonObject session = signIn();

    DevServer restarted;
    ASSERT_TRUE(restarted.keepStateIn(dir.path(), error)) << error.toStdString();
    const DevServer::ListenResult listening = restarted.listen(0);
    ASSERT_TRUE(listening.ok());
    port = listening.port;
    const QByteArray oldBearer = "Bearer " + session[u"accessToken"_s].toString().toUtf8();
    EXPECT_EQ(send("GET", u"/v1/me"_s, {}, {{"Authorization", oldBearer}}).status, 401); // the program refreshes on it
    const QByteArray refreshBody =
        QJsonDocument(QJsonObject{{u"refresh_token"_s, session[u"refreshToken"_s]}}).toJson();
    const Reply refreshed =
        send("POST", u"/auth/v1/token?grant_type=refresh_token"_s, refreshBody, {{"apikey", key}});
    ASSERT_EQ(refreshed.status, 200) << refreshed.body.toStdString();
    const QJsonObject tokens = json(refreshed.body);
    EXPECT_EQ(tokens[u"user"_s][u"email"_s].toString(), u"dev@ondrila.test"_s);
    const QByteArray bearer = "Bearer " + tokens[u"access_token"_s].toString().toUtf8();
    EXPECT_EQ(send("GET", u"/v1/me"_s, {}, {{"Authorization", bearer}}).status, 200);
}

TEST_F(AuthRoutesTest, LogoutEndsTheSessionOfItsToken)
{
    const QJsonObject session = signIn();
    const QByteArray bearer = "Bearer " + session[u"accessToken"_s].toString().toUtf8();
    EXPECT_EQ(send("POST", u"/auth/v1/logout?scope=global"_s, "{}", {{"apikey", key}, {"Authorization", bearer}}).status, 400);
    EXPECT_EQ(send("POST", u"/auth/v1/logout?scope=local"_s, "{}", {{"apikey", key}, {"Authorization", bearer}}).status, 204);
    EXPECT_EQ(send("GET", u"/v1/me"_s, {}, {{"Authorization", bearer}}).status, 401);
    EXPECT_EQ(send("POST", u"/auth/v1/logout?scope=local"_s, "{}", {{"apikey", key}, {"Authorization", bearer}}).status, 401);
}

TEST_F(AuthRoutesTest, LoginPageRefusesIncompleteLinksAndForeignSchemes)
{
    const QString good = u"from=app&provider=apple&challenge=%1&state=s"_s.arg(kChallenge);
    for (const QString& query : {good + u"&scheme=javascript"_s, good + u"&scheme=https"_s, good,
                                 u"from=app&provider=apple&challenge=short&state=s&scheme=ondrila"_s,
                                 u"from=app&provider=apple&challenge=%1&scheme=ondrila"_s.arg(kChallenge)}) {
        SCOPED_TRACE(query.toStdString());
        EXPECT_EQ(send("GET", u"/login?"_s + query).status, 400);
    }
    const QUrl denied = loginCallback(good + u"&scheme=ondrila&deny=1"_s);
    EXPECT_EQ(QUrlQuery(denied).queryItemValue(u"error"_s), u"access_denied"_s);
    EXPECT_FALSE(QUrlQuery(denied).hasQueryItem(u"code"_s));

    server.state().refusesSignIn = true;
    const QUrl refused = loginCallback(good + u"&scheme=ondrila"_s);
    EXPECT_EQ(QUrlQuery(refused).queryItemValue(u"error"_s), u"access_denied"_s);
    EXPECT_FALSE(QUrlQuery(refused).hasQueryItem(u"code"_s));
}

} // namespace
} // namespace ondrila
