#include "core/api/api_client.h"
#include "tests/core/api/api_test_support.h"
#include "tests/core/api/recording_http_server.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::RecordingHttpServer;

struct Me {
    QString name;
    static Me fromJson(const JsonReader& reader) { return {reader.requiredString(u"name"_s)}; }
};

class APIClientTest : public ::testing::Test {
protected:
    APIClient client(const QString& basePath = {})
    {
        return APIClient(QUrl(u"http://127.0.0.1:%1%2"_s.arg(server.port()).arg(basePath)), tokens, true);
    }

    RecordingHttpServer server;
    std::shared_ptr<test::RecordingTokenProvider> tokens =
        std::make_shared<test::RecordingTokenProvider>();
};

TEST_F(APIClientTest, RetriesOnceWithAForcedRefreshAfterUnauthorized)
{
    tokens->refreshedToken = u"fresh-token"_s;
    server.answer({.status = 401, .body = R"({"error":{"code":"expired","message":"old"}})"});
    server.answer({.status = 200, .body = R"({"name":"Ada"})"});
    APIClient api = client();
    const auto outcome = test::outcomeOf(api.send(api.makeRequest("GET", u"v1/me"_s)));
    ASSERT_TRUE(outcome.value);
    EXPECT_EQ(APIClient::decodeBody(outcome.value->body, &Me::fromJson).name, u"Ada"_s);
    EXPECT_EQ(tokens->calls, QList<bool>({false, true}));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].headers.value("authorization"), "Bearer dev-access-token");
    EXPECT_EQ(server.requests()[1].headers.value("authorization"), "Bearer fresh-token");
}

TEST_F(APIClientTest, TwoUnauthorizedAnswersEndAfterExactlyTwoRequests)
{
    server.answer({.status = 401});
    server.answer({.status = 401});
    server.answer({.status = 200});
    APIClient api = client();
    const auto outcome = test::outcomeOf(api.send(api.makeRequest("GET", u"v1/me"_s)));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, APIError::unauthorized());
    EXPECT_EQ(outcome.error->userMessage(), u"Your session expired. Sign in again."_s);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(APIClientTest, TokenFailures)
{
    struct Row {
        const char* name;
        TokenError failure;
        APIError expected;
        QList<bool> calls;
    };
    const std::vector<Row> rows = {
        {"signed out: asked twice, the second forced", TokenError(TokenError::Kind::refused, u"Signed out"_s),
         APIError::unauthorized(), {false, true}},
        {"sign-in server unreachable: no second attempt",
         TokenError(TokenError::Kind::transport, u"Could not connect."_s),
         APIError::transport(std::nullopt, u"Could not connect."_s), {false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tokens->calls.clear();
        tokens->failure = row.failure;
        APIClient api = client();
        const auto outcome = test::outcomeOf(api.send(api.makeRequest("GET", u"v1/me"_s)));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(*outcome.error, row.expected);
        EXPECT_EQ(tokens->calls, row.calls);
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(APIClientTest, BasePathStaysInFrontAndContentTypeOnlyWithABody)
{
    APIClient api = client(u"/api"_s);
    const auto get = test::outcomeOf(api.send(api.makeRequest("GET", u"v1/me"_s)));
    const auto post = test::outcomeOf(api.send(
        api.makeRequest("PATCH", u"v1/me/settings"_s, {}, QJsonObject{{u"a"_s, 1}})));
    const auto empty = test::outcomeOf(api.send(api.makeRequest("POST", u"v1/warm"_s)));
    const auto query = test::outcomeOf(api.send(
        api.makeRequest("GET", u"v1/me/history"_s, {{u"limit"_s, u"50"_s}, {u"before"_s, u"a b&c"_s}})));
    ASSERT_TRUE(get.value && post.value && empty.value && query.value);

    const QList<RecordingHttpServer::Request>& requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/v1/me");
    EXPECT_FALSE(requests[0].headers.contains("content-type"));
    EXPECT_EQ(requests[1].method, "PATCH");
    EXPECT_EQ(requests[1].headers.value("content-type"), "application/json");
    EXPECT_EQ(requests[1].body, R"({"a":1})");
    EXPECT_EQ(requests[2].target, "/api/v1/warm");
    EXPECT_FALSE(requests[2].headers.contains("content-type"));
    EXPECT_EQ(requests[3].target, "/api/v1/me/history?limit=50&before=a%20b%26c");
}

TEST_F(APIClientTest, ErrorAnswersAndUndecodableBodies)
{
    server.answer({.status = 502, .body = "", .headers = {{"retry-after", "10"}}});
    server.answer({.status = 200, .body = ""});
    server.answer({.status = 200, .body = R"({"name":7})"});
    APIClient api = client();

    const auto upstream = test::outcomeOf(api.send(api.makeRequest("GET", u"v1/me"_s)));
    ASSERT_TRUE(upstream.error);
    EXPECT_EQ(*upstream.error, APIError::upstream(u"Upstream error"_s, 10.0));

    const auto empty = test::outcomeOf(api.send(api.makeRequest("DELETE", u"v1/me/history"_s)));
    ASSERT_TRUE(empty.value) << "an empty 2xx body is fine without a response type";
    EXPECT_THROW(APIClient::decodeBody(empty.value->body, &Me::fromJson), APIError);

    const auto wrongType = test::outcomeOf(api.send(api.makeRequest("GET", u"v1/me"_s)));
    ASSERT_TRUE(wrongType.value);
    try {
        APIClient::decodeBody(wrongType.value->body, &Me::fromJson);
        ADD_FAILURE() << "decoded";
    } catch (const APIError& error) {
        EXPECT_EQ(error, APIError::decoding(u"name: expected a string"_s));
    }
}

TEST_F(APIClientTest, StopWhileLoadingIsCancelled)
{
    server.answer({.hold = true});
    APIClient api = client();
    std::stop_source stop;
    QCoro::Task<test::Outcome<HttpResponse>> task =
        test::capture(api.send(api.makeRequest("GET", u"v1/me"_s), stop.get_token()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    stop.request_stop();
    ASSERT_TRUE(test::finishes(task));
    const auto outcome = QCoro::waitFor(task);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, APIError::cancelled());
}

TEST_F(APIClientTest, CleartextOnlyToLoopback)
{
    for (const char* url : {"https://api.example.com", "wss://api.example.com", "http://127.0.0.1:8787",
                            "http://localhost", "ws://[::1]:80", "http://127.1.2.3"})
        EXPECT_TRUE(APIClient::isSecureOrLoopback(QUrl(QString::fromLatin1(url)))) << url;
    for (const char* url : {"http://api.example.com", "ws://192.168.1.5", "http://127.0.0.1.example.com",
                            "ftp://127.0.0.1"})
        EXPECT_FALSE(APIClient::isSecureOrLoopback(QUrl(QString::fromLatin1(url)))) << url;

    APIClient api(QUrl(u"http://api.example.com"_s), tokens, true);
    const auto outcome = test::outcomeOf(api.send(api.makeRequest("GET", u"v1/me"_s)));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind(), APIError::Kind::transport);
    EXPECT_TRUE(tokens->calls.isEmpty()) << "no token is fetched for a cleartext request";
}

TEST(APIClientRequestsTest, TranscriptionRequests)
{
    const TranscribeConfig config{.languages = {u"en"_s, u"de"_s}};
    const auto tokens = std::make_shared<StaticTokenProvider>(u"t"_s);
    const APIClient plain(QUrl(u"http://127.0.0.1:8787/api"_s), tokens, true);
    const APIClient secure(QUrl(u"https://example.com"_s), tokens, true);

    const HttpRequest socket = plain.makeSocketRequest(config);
    EXPECT_EQ(socket.method, "GET");
    EXPECT_EQ(socket.url.toString(),
              u"ws://127.0.0.1:8787/api/v1/transcribe/socket?sampleRate=16000&channels=1&language=en,de&purpose=dictate&raw=0"_s);
    EXPECT_TRUE(socket.headers.isEmpty());
    EXPECT_EQ(secure.makeSocketRequest(config).url.scheme(), u"wss"_s);

    const HttpRequest upload = secure.makeUploadRequest(config);
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.url.toString(),
              u"https://example.com/v1/transcribe?sampleRate=16000&channels=1&language=en,de&purpose=dictate&raw=0"_s);
    EXPECT_EQ(upload.header("content-type"), "audio/pcm");
    EXPECT_EQ(upload.idleTimeout, std::chrono::seconds(60));
}

TEST(APIClientRequestsTest, IdsAreOneEncodedSegmentAndSocketFlagStartsFromCreation)
{
    const auto tokens = std::make_shared<StaticTokenProvider>(u"t"_s);
    const APIClient api(QUrl(u"https://example.com"_s), tokens, false);
    EXPECT_TRUE(api.socketUnavailable());
    EXPECT_FALSE(APIClient(QUrl(u"https://example.com"_s), tokens, true).socketUnavailable());
    const QUrl url = api.endpoint(u"v1/me/actions/"_s + APIClient::pathSegment(u"a/b c?"_s));
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), u"https://example.com/v1/me/actions/a%2Fb%20c%3F"_s);
}

} // namespace
} // namespace ondrila
