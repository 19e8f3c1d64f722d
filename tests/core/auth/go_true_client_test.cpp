#include "core/auth/go_true_client.h"
#include "core/auth/handoff_client.h"
#include "tests/core/auth/auth_test_support.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::FakeHttpTransport;

AuthConfig configWithBase(const QString& base)
{
    return AuthConfig{.supabaseURL = QUrl(base),
                      .publishableKey = u"pk-123"_s,
                      .webURL = QUrl(u"https://ondrila.test"_s),
                      .apiBaseURL = QUrl(base),
                      .urlScheme = u"ondrila"_s};
}

HttpHeaders headers(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    HttpHeaders list;
    for (const auto& [name, value] : pairs)
        list.append(qMakePair(QByteArray(name), QByteArray(value)));
    return list;
}

TEST(GoTrueClientTest, RefreshGrantHasItsExactShape)
{
    for (const QString& base : {u"https://auth.test/base"_s, u"https://auth.test/base/"_s}) {
        auto http = std::make_shared<FakeHttpTransport>();
        http->replies = {{.body = test::tokenBody(u"a2"_s, u"r2"_s, 3600, u"u1"_s, std::nullopt)}};
        const GoTrueClient client(configWithBase(base), http);
        const auto result = test::resultOf(
            client.token(u"refresh_token"_s, {{u"refresh_token"_s, u"r1"_s}}));
        ASSERT_TRUE(result.value);
        EXPECT_EQ(result.value->accessToken, u"a2"_s);
        EXPECT_EQ(result.value->refreshToken, u"r2"_s);
        EXPECT_EQ(result.value->expiresIn, 3600);
        EXPECT_EQ(result.value->user, (AuthUser{u"u1"_s, std::nullopt}));

        ASSERT_EQ(http->requests.size(), 1);
        const HttpRequest& request = http->requests.first();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.url.toString(), u"https://auth.test/base/auth/v1/token?grant_type=refresh_token"_s);
        EXPECT_EQ(request.headers, headers({{"Content-Type", "application/json"},
                                            {"Accept", "application/json"},
                                            {"apikey", "pk-123"}}));
        EXPECT_EQ(test::jsonOf(*request.body), (QJsonObject{{u"refresh_token"_s, u"r1"_s}}));
    }
}

TEST(GoTrueClientTest, LogoutCarriesTheBearerAndAnEmptyObject)
{
    auto http = std::make_shared<FakeHttpTransport>();
    http->replies = {{.status = 204, .body = {}}};
    const GoTrueClient client(configWithBase(u"https://auth.test"_s), http);
    EXPECT_FALSE(test::resultOf(client.logout(u"a1"_s)).error);
    const HttpRequest& request = http->requests.first();
    EXPECT_EQ(request.url.toString(), u"https://auth.test/auth/v1/logout?scope=local"_s);
    EXPECT_EQ(request.headers, headers({{"Content-Type", "application/json"},
                                        {"Accept", "application/json"},
                                        {"apikey", "pk-123"},
                                        {"Authorization", "Bearer a1"}}));
    EXPECT_EQ(*request.body, "{}");
}

TEST(GoTrueClientTest, UndecodableSuccessIsStatus200Whatever2xxCame)
{
    for (const auto& [status, body] : {std::pair{200, QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":1})")},
                                       std::pair{201, QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":"1","user":{"id":"u"}})")}}) {
        auto http = std::make_shared<FakeHttpTransport>();
        http->replies = {{.status = status, .body = body}};
        const GoTrueClient client(configWithBase(u"https://auth.test"_s), http);
        const auto result = test::resultOf(client.token(u"refresh_token"_s, {}));
        EXPECT_EQ(result.authError(),
                  AuthError::server(200, std::nullopt, u"Unexpected response from the auth server."_s));
    }
}

TEST(GoTrueClientTest, MapErrorPrecedence)
{
    const struct {
        int status;
        QByteArray body;
        std::optional<QString> retryAfter;
        AuthError expected;
    } rows[] = {
        {400, R"({"error":"invalid_grant","error_description":"Bad token"})", {},
         AuthError::server(400, u"invalid_grant"_s, u"Bad token"_s)},
        {400, R"({"code":400,"error_code":"refresh_token_not_found","msg":"Not found","error":"x"})", {},
         AuthError::server(400, u"refresh_token_not_found"_s, u"Not found"_s)},
        {400, R"({"message":"m","error_description":"d"})", {}, AuthError::server(400, std::nullopt, u"d"_s)},
        {400, R"({"message":"m","error_description":"d","msg":"g"})", {}, AuthError::server(400, std::nullopt, u"g"_s)},
        {400, R"({"msg":"","message":"m"})", {}, AuthError::server(400, std::nullopt, QString())},
        {400, R"({"error":{"code":"x"},"msg":"m"})", {}, AuthError::server(400, std::nullopt, u"Auth request failed (400)."_s)},
        {500, "<html>oops</html>", {}, AuthError::server(500, std::nullopt, u"Auth request failed (500)."_s)},
        {404, "", {}, AuthError::server(404, std::nullopt, u"Auth request failed (404)."_s)},
        {429, R"({"msg":"slow down"})", u"12"_s, AuthError::rateLimited(12)},
        {429, {}, u"2.5"_s, AuthError::rateLimited(2.5)},
        {429, {}, u"Wed, 21 Oct 2015 07:28:00 GMT"_s, AuthError::rateLimited(60)},
        {429, {}, u" 5"_s, AuthError::rateLimited(60)},
        {429, {}, u"inf"_s, AuthError::rateLimited(60)},
        {429, {}, u"nan"_s, AuthError::rateLimited(60)},
        {429, {}, std::nullopt, AuthError::rateLimited(60)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body.toStdString());
        EXPECT_EQ(GoTrueClient::mapError(row.status, row.body, row.retryAfter), row.expected);
    }
}

TEST(GoTrueClientTest, RetryAfterHeaderIsFoundInAnyLetterCase)
{
    auto http = std::make_shared<FakeHttpTransport>();
    http->replies = {{.status = 429, .body = {}, .headers = headers({{"retry-after", "7"}})}};
    const GoTrueClient client(configWithBase(u"https://auth.test"_s), http);
    EXPECT_EQ(test::resultOf(client.token(u"refresh_token"_s, {})).authError(), AuthError::rateLimited(7));
}

TEST(GoTrueClientTest, NetworkFailureIsTransport)
{
    auto http = std::make_shared<FakeHttpTransport>();
    http->replies = {{.transportFailure = u"Connection refused"_s}};
    const GoTrueClient client(configWithBase(u"https://auth.test"_s), http);
    EXPECT_EQ(test::resultOf(client.logout(u"a"_s)).authError(), AuthError::transport(u"Connection refused"_s));
}

TEST(HandoffClientTest, RedeemHasNoBearerAndNoKey)
{
    for (const QString& base : {u"https://api.test"_s, u"https://api.test/"_s}) {
        auto http = std::make_shared<FakeHttpTransport>();
        http->replies = {{.body = R"({"accessToken":"a","refreshToken":"r","expiresIn":3600.5,"user":{"id":"u","email":null},"extra":1})"}};
        const HandoffClient client(configWithBase(base), http);
        const auto result = test::resultOf(client.redeem(u"code+1"_s, u"verifier"_s));
        ASSERT_TRUE(result.value);
        EXPECT_EQ(result.value->expiresIn, 3600.5);
        EXPECT_EQ(result.value->user.email, std::nullopt);

        const HttpRequest& request = http->requests.first();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.url.toString(), u"https://api.test/v1/auth/handoff/redeem"_s);
        EXPECT_EQ(request.headers, headers({{"Content-Type", "application/json"}, {"Accept", "application/json"}}));
        EXPECT_EQ(test::jsonOf(*request.body),
                  (QJsonObject{{u"code"_s, u"code+1"_s}, {u"verifier"_s, u"verifier"_s}}));
    }
}

TEST(HandoffClientTest, FailuresByStatus)
{
    const struct {
        int status;
        QByteArray body;
        HttpHeaders headers;
        AuthError expected;
    } rows[] = {
        {200, R"({"access_token":"a","refresh_token":"r","expires_in":1,"user":{"id":"u"}})", {},
         AuthError::server(200, std::nullopt, u"Unexpected response from the Ondrila server."_s)},
        {201, "{}", {}, AuthError::server(201, std::nullopt, u"Unexpected response from the Ondrila server."_s)},
        {400, R"({"error":{"code":"invalid_code","message":"Link used."}})", {}, AuthError::invalidCallback(u"Link used."_s)},
        {400, {}, {}, AuthError::invalidCallback(u"Sign-in failed (400)."_s)},
        {410, R"({"error":{"code":"gone","message":"Gone."}})", {}, AuthError::server(410, u"gone"_s, u"Gone."_s)},
        {429, R"({"error":{"message":"Slow"}})", headers({{"Retry-After", "30"}}), AuthError::rateLimited(30)},
        {429, {}, {}, AuthError::rateLimited(60)},
        {500, R"({"error":"boom"})", {}, AuthError::server(500, std::nullopt, u"Sign-in failed (500)."_s)},
        {502, R"({"error":{"message":""}})", {}, AuthError::server(502, std::nullopt, QString())},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status);
        auto http = std::make_shared<FakeHttpTransport>();
        http->replies = {{.status = row.status, .body = row.body, .headers = row.headers}};
        const HandoffClient client(configWithBase(u"https://api.test"_s), http);
        EXPECT_EQ(test::resultOf(client.redeem(u"c"_s, u"v"_s)).authError(), row.expected);
    }
}

} // namespace
} // namespace ondrila
