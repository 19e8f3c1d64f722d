#include "devserver/dev_server.h"

#include "tests/devserver/raw_http_client.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

const QByteArray kSeededAuthorization = "Bearer dev-access-token";

// A request with a whole body (Content-Length) and the given extra header lines.
QByteArray wholeRequest(const QByteArray& method, const QByteArray& target, const QByteArray& authorization,
                        const QByteArray& body = {}, const QByteArray& extraFields = {})
{
    QByteArray text = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!authorization.isEmpty())
        text += "Authorization: " + authorization + "\r\n";
    return text + extraFields + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The head of a chunked upload to v1/transcribe.
QByteArray chunkedUploadHead(const QByteArray& extraFields = {})
{
    return "POST /v1/transcribe?sampleRate=16000&channels=1&language=en,de&purpose=dictate&raw=0 HTTP/1.1\r\n"
           "Host: 127.0.0.1\r\nAuthorization: "
           + kSeededAuthorization + "\r\nContent-Type: audio/pcm\r\nTransfer-Encoding: chunked\r\n" + extraFields
           + "\r\n";
}

QByteArray chunk(const QByteArray& data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

QJsonObject json(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

QString errorCode(const RawAnswer& answer)
{
    return json(answer.body).value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString();
}

class DevServerRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        port = listening.port;
    }

    RawAnswer exchange(const QByteArray& request)
    {
        RawHttpClient client(port);
        client.write(request);
        return client.nextAnswer();
    }

    RawAnswer post(const QByteArray& path, const QByteArray& body = {})
    {
        return exchange(wholeRequest("POST", path, kSeededAuthorization, body));
    }

    DevServer server;
    quint16 port = 0;
};

TEST_F(DevServerRoutesTest, EveryV1RouteChecksTheBearerToken)
{
    struct Row {
        QByteArray path;
        QByteArray body;
        int acceptedStatus;
    };
    const std::vector<Row> routes = {
        {"/v1/warm", {}, 204},
        {"/v1/transcribe", QByteArray(64, '\0'), 200},
        {"/v1/ai/ask", R"({"question":"Why?"})", 200},
    };
    struct Credential {
        const char* name;
        QByteArray authorization;
        bool accepted;
    };
    const std::vector<Credential> credentials = {
        {"missing", {}, false},
        {"unknown token", "Bearer someone-else", false},
        {"other scheme", "Basic dev-access-token", false},
        {"empty token", "Bearer ", false},
        {"seeded token", kSeededAuthorization, true},
    };
    for (const Row& route : routes) {
        for (const Credential& credential : credentials) {
            SCOPED_TRACE(route.path.toStdString() + ", " + credential.name);
            const RawAnswer answer = exchange(wholeRequest("POST", route.path, credential.authorization, route.body));
            EXPECT_EQ(answer.status, credential.accepted ? route.acceptedStatus : 401);
            if (!credential.accepted) {
                EXPECT_EQ(errorCode(answer), QStringLiteral("unauthorized"));
                EXPECT_EQ(answer.head.field("Content-Type"), "application/json");
            }
        }
    }
}

TEST_F(DevServerRoutesTest, AcceptedTokensReplaceTheSeededOne)
{
    server.setAcceptedTokens({QStringLiteral("first"), QStringLiteral("second")});
    EXPECT_EQ(exchange(wholeRequest("POST", "/v1/warm", "Bearer second")).status, 204);
    EXPECT_EQ(exchange(wholeRequest("POST", "/v1/warm", kSeededAuthorization)).status, 401);
}

TEST_F(DevServerRoutesTest, RefusesWrongMethodsAndUnreadableRequests)
{
    struct Row {
        const char* name;
        QByteArray request;
        int status;
    };
    const std::vector<Row> rows = {
        {"GET on an upload route", wholeRequest("GET", "/v1/transcribe", kSeededAuthorization), 405},
        {"GET on warm", wholeRequest("GET", "/v1/warm", kSeededAuthorization), 405},
        {"socket path without upgrade", wholeRequest("GET", "/v1/transcribe/socket", kSeededAuthorization), 426},
        {"question missing", wholeRequest("POST", "/v1/ai/ask", kSeededAuthorization, R"({"context":"c"})"), 400},
        {"context not text", wholeRequest("POST", "/v1/ai/ask", kSeededAuthorization, R"({"question":"q","context":3})"),
         400},
        {"broken chunk size", chunkedUploadHead() + "zz\r\n", 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(exchange(row.request).status, row.status);
    }
}

TEST_F(DevServerRoutesTest, WholeUploadIsTranscribedAndLogged)
{
    server.setKeepsAudio(true);
    server.setTranscript(QStringLiteral("  three little  words "));
    const QByteArray audio(3200, '\x01'); // 100 ms
    const RawAnswer answer = exchange(wholeRequest("POST", "/v1/transcribe?sampleRate=16000&language=", kSeededAuthorization,
                                                   audio, "Content-Type: audio/pcm\r\n"));

    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.head.field("Content-Type"), "application/json");
    const QJsonObject expected{
        {QStringLiteral("text"), QStringLiteral("  three little  words ")},
        {QStringLiteral("cleanText"), QStringLiteral("  three little  words ")},
        {QStringLiteral("words"), 3},
        {QStringLiteral("audioMs"), 100},
        {QStringLiteral("confidence"), 0.9},
    };
    EXPECT_EQ(json(answer.body), expected);

    ASSERT_EQ(server.requests().size(), 1);
    const DevRequest request = server.requests().constFirst();
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.path, QStringLiteral("/v1/transcribe"));
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("sampleRate")), QStringLiteral("16000"));
    EXPECT_TRUE(request.query.hasQueryItem(QStringLiteral("language")));
    EXPECT_EQ(request.authorization, kSeededAuthorization);
    EXPECT_EQ(request.contentType, "audio/pcm");
    EXPECT_EQ(request.body, audio);
    EXPECT_FALSE(request.chunked);
}

TEST_F(DevServerRoutesTest, ChunkedUploadIsSeenWhileItStreamsAndAnsweredAtItsEnd)
{
    server.setKeepsAudio(true);
    QList<qint64> progress;
    QObject::connect(&server, &DevServer::bodyBytesReceived, &server, [&](const QString& path, qint64 total) {
        EXPECT_EQ(path, QStringLiteral("/v1/transcribe"));
        progress.append(total);
    });
    RawHttpClient client(port);
    client.write(chunkedUploadHead("Expect: 100-continue\r\n"));
    ASSERT_TRUE(waitUntil([&] { return client.received().startsWith("HTTP/1.1 100 Continue\r\n\r\n"); }));

    client.write(chunk(QByteArray(1000, 'a')));
    ASSERT_TRUE(waitUntil([&] { return !progress.isEmpty(); }));
    EXPECT_EQ(progress, QList<qint64>{1000});
    EXPECT_FALSE(client.hasAnswer()) << "no answer before the body ends";

    // The rest in pieces that cut through the chunk framing.
    const QByteArray rest = chunk(QByteArray(2200, 'b')) + chunk(QByteArray(9, 'c')) + "0\r\n\r\n";
    for (qsizetype at = 0; at < rest.size(); at += 7)
        client.write(rest.mid(at, 7));
    const RawAnswer answer = client.nextAnswer();

    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(json(answer.body).value(QStringLiteral("audioMs")).toInt(), 3209 / 32);
    EXPECT_EQ(progress.constLast(), 3209);
    const DevRequest request = server.requests().constFirst();
    EXPECT_TRUE(request.chunked);
    EXPECT_EQ(request.body, QByteArray(1000, 'a') + QByteArray(2200, 'b') + QByteArray(9, 'c'));
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("language")), QStringLiteral("en,de"));
}

TEST_F(DevServerRoutesTest, FaultsAnswerTheirStatusWithTheirHeadersAndBody)
{
    struct Row {
        const char* name;
        DevFault fault;
        QByteArray path;
        int status;
        QByteArray body; // empty: the standard body, checked by its code
        QString code;
    };
    const QByteArray upstreamBody = R"({"error":{"code":"upstream","message":"Busy.","retryAfter":3}})";
    const std::vector<Row> rows = {
        {"402 on the upload", {.path = QStringLiteral("/v1/transcribe"), .status = 402, .retryAfter = "3",
                               .serverTiming = "asr;dur=12"},
         "/v1/transcribe", 402, {}, QStringLiteral("quota_exceeded")},
        {"502 with its own body", {.status = 502, .body = upstreamBody, .retryAfter = "10"}, "/v1/ai/ask", 502,
         upstreamBody, {}},
        {"503 standard body", {.status = 503}, "/v1/warm", 503, {}, QStringLiteral("internal")},
        {"normal answer with timing", {.serverTiming = "asr;dur=7"}, "/v1/transcribe", 200, {}, {}},
        {"normal status, other body", {.body = "not json"}, "/v1/transcribe", 200, "not json", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.pushFault(row.fault);
        const RawAnswer answer = post(row.path, R"({"question":"q"})");
        EXPECT_EQ(answer.status, row.status);
        EXPECT_EQ(answer.head.field("Retry-After"), row.fault.retryAfter);
        EXPECT_EQ(answer.head.field("Server-Timing"), row.fault.serverTiming);
        if (!row.body.isEmpty()) {
            EXPECT_EQ(answer.body, row.body);
        }
        if (!row.code.isEmpty()) {
            EXPECT_EQ(errorCode(answer), row.code);
        }
    }
}

TEST_F(DevServerRoutesTest, EachFaultIsUsedOnceByTheFirstMatchingRequest)
{
    server.pushFault({.path = QStringLiteral("/v1/ai/ask"), .status = 429});
    server.pushFault({.status = 500});
    server.pushFault({.path = QStringLiteral("/v1/warm"), .status = 503});

    EXPECT_EQ(post("/v1/warm").status, 500) << "the path-less fault matches any route";
    EXPECT_EQ(post("/v1/warm").status, 503);
    EXPECT_EQ(post("/v1/warm").status, 204);
    EXPECT_EQ(post("/v1/ai/ask", R"({"question":"q"})").status, 429);
    EXPECT_EQ(post("/v1/ai/ask", R"({"question":"q"})").status, 200);
}

TEST_F(DevServerRoutesTest, DelayedAnswerComesAfterTheDelay)
{
    server.pushFault({.delay = 300ms});
    QElapsedTimer sinceBody;
    RawHttpClient client(port);
    client.write(wholeRequest("POST", "/v1/warm", kSeededAuthorization));
    sinceBody.start();
    EXPECT_EQ(client.nextAnswer().status, 204);
    EXPECT_GE(sinceBody.elapsed(), 300);
}

TEST_F(DevServerRoutesTest, AnswerBeforeBodyEndsComesAfterTheFirstBytes)
{
    server.pushFault({.path = QStringLiteral("/v1/transcribe"), .status = 402, .answerBeforeBodyEnds = true});
    RawHttpClient client(port);
    client.write(chunkedUploadHead() + chunk("first"));
    const RawAnswer answer = client.nextAnswer();

    EXPECT_EQ(answer.status, 402);
    EXPECT_EQ(errorCode(answer), QStringLiteral("quota_exceeded"));
    EXPECT_EQ(answer.head.field("Connection"), "close");
    client.write(chunk("second") + "0\r\n\r\n");
    EXPECT_EQ(server.requests().constFirst().bodyBytes, 5);
    EXPECT_EQ(server.requests().constFirst().answerMs, -1) << "the audio never ended";
}

TEST_F(DevServerRoutesTest, StopReadingLeavesTheBodyUnreadAndNeverAnswers)
{
    server.pushFault({.path = QStringLiteral("/v1/transcribe"), .stopReading = true});
    RawHttpClient client(port);
    client.write(chunkedUploadHead());
    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }));

    // Far more than the socket buffers on both ends hold: the sender must get stuck.
    const QByteArray body = chunk(QByteArray(1 << 20, 'x'));
    for (int i = 0; i < 64; ++i)
        client.write(body);
    qint64 written = 0;
    QObject::connect(&client.socket(), &QTcpSocket::bytesWritten, [&](qint64 bytes) { written += bytes; });
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    qint64 lastWritten = -1;
    ASSERT_TRUE(waitUntil([&] {
        if (written != lastWritten) {
            lastWritten = written;
            sinceProgress.restart();
        }
        return sinceProgress.elapsed() > 300;
    }));

    EXPECT_GT(client.socket().bytesToWrite(), 0);
    EXPECT_EQ(server.requests().constFirst().body, QByteArray());
    EXPECT_EQ(client.received(), QByteArray());
}

TEST_F(DevServerRoutesTest, AskStreamsEachChunkAsANetworkReadOfItsOwn)
{
    // A four-byte character cut 1 + 3 and a two-byte one cut 1 + 1; the empty chunk is skipped.
    const QList<QByteArray> chunks = {"Hi \xF0", "\x9F\x98\x80 caf", "\xC3", "", "\xA9!"};
    server.setAnswerChunks(chunks);
    const RawAnswer answer = post("/v1/ai/ask", R"({"question":"q","context":null})");

    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.head.field("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(answer.head.field("Transfer-Encoding"), "chunked");
    EXPECT_EQ(QString::fromUtf8(answer.body), QStringLiteral("Hi 😀 café!"));
    const QList<QByteArray> nonEmpty = {"Hi \xF0", "\x9F\x98\x80 caf", "\xC3", "\xA9!"};
    EXPECT_EQ(answer.pieces, nonEmpty) << "best effort: chunks are flushed apart";
    EXPECT_EQ(server.requests().constFirst().body, R"({"question":"q","context":null})");
}

TEST_F(DevServerRoutesTest, OneConnectionServesV1AndPlainRoutesInTurn)
{
    RawHttpClient client(port);
    const QByteArray healthz = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    client.write(wholeRequest("POST", "/v1/warm", kSeededAuthorization));
    EXPECT_EQ(client.nextAnswer().status, 204);
    client.write(healthz);
    const RawAnswer plain = client.nextAnswer();
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(json(plain.body), QJsonObject({{QStringLiteral("ok"), true}}));
    client.write(wholeRequest("POST", "/v1/transcribe", kSeededAuthorization, "abcd"));
    EXPECT_EQ(client.nextAnswer().status, 200);
    client.write("GET /nope HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(client.nextAnswer().status, 404);
    EXPECT_EQ(server.requests().size(), 2) << "only v1 routes are logged";
}

// A server that runs all day keeps no dictation's audio and a bounded log.
TEST_F(DevServerRoutesTest, TheLogCountsATranscriptionsAudioAndKeepsItOnlyWhenAsked)
{
    const QByteArray audio(32000, '\x01');
    const auto upload = [&] {
        return exchange(wholeRequest("POST", "/v1/transcribe", kSeededAuthorization, audio)).status;
    };
    ASSERT_EQ(upload(), 200);
    EXPECT_EQ(server.requests().constLast().bodyBytes, audio.size());
    EXPECT_TRUE(server.requests().constLast().body.isEmpty());

    server.setKeepsAudio(true);
    ASSERT_EQ(upload(), 200);
    EXPECT_EQ(server.requests().constLast().body, audio);
}

TEST_F(DevServerRoutesTest, TheLogHoldsTheLatestRequests)
{
    RawHttpClient client(port);
    for (int index = 0; index < DevServer::requestLogLimit + 5; ++index) {
        client.write(wholeRequest("GET", "/v1/me?n=" + QByteArray::number(index), kSeededAuthorization));
        ASSERT_EQ(client.nextAnswer().status, 200);
    }
    const QList<DevRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), DevServer::requestLogLimit);
    EXPECT_EQ(requests.constFirst().query.toString(), QStringLiteral("n=5"));
    EXPECT_EQ(requests.constLast().query.toString(), QStringLiteral("n=%1").arg(DevServer::requestLogLimit + 4));
}

} // namespace
} // namespace ondrila
