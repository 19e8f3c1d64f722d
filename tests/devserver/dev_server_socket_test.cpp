#include "devserver/dev_server.h"

#include "tests/devserver/web_socket_client.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

const QString kEnd = QStringLiteral(R"({"type":"end"})");

QJsonObject json(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

class DevServerSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        port = listening.port;
    }

    DevRequest lastRequest() const { return server.requests().constLast(); }

    DevServer server;
    quint16 port = 0;
    const QByteArray token = DevServer::seededToken().toUtf8();
};

TEST_F(DevServerSocketTest, FramesThenEndGiveOneResult)
{
    server.setKeepsAudio(true);
    server.setTranscript(QStringLiteral("one two three four"));
    QList<int> frameIndexes;
    QObject::connect(&server, &DevServer::socketFrameReceived, &server, [&](const QString& path, int index) {
        EXPECT_EQ(path, QStringLiteral("/v1/transcribe/socket"));
        frameIndexes.append(index);
    });
    WebSocketClient client;
    ASSERT_TRUE(client.open(port, token, QStringLiteral("?sampleRate=16000&language=en,de")));

    const QList<QByteArray> frames = {QByteArray(3200, 'a'), QByteArray(), QByteArray(6400, 'b')};
    for (const QByteArray& frame : frames)
        client.socket.sendBinaryMessage(frame);
    client.socket.sendTextMessage(kEnd);
    ASSERT_TRUE(client.waitForMessage());

    const QJsonObject expectedResult{
        {QStringLiteral("text"), QStringLiteral("one two three four")},
        {QStringLiteral("cleanText"), QStringLiteral("one two three four")},
        {QStringLiteral("words"), 4},
        {QStringLiteral("audioMs"), 300},
        {QStringLiteral("confidence"), 0.9},
    };
    EXPECT_EQ(json(client.messages.constFirst()),
              QJsonObject({{QStringLiteral("type"), QStringLiteral("result")}, {QStringLiteral("result"), expectedResult}}));
    EXPECT_EQ(frameIndexes, QList<int>({0, 1, 2}));

    client.socket.close(QWebSocketProtocol::CloseCodeNormal);
    ASSERT_TRUE(waitUntil([&] { return lastRequest().closeCode != -1; }));
    const DevRequest request = lastRequest();
    EXPECT_EQ(request.method, QStringLiteral("GET"));
    EXPECT_EQ(request.path, QStringLiteral("/v1/transcribe/socket"));
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("language")), QStringLiteral("en,de"));
    EXPECT_EQ(request.authorization, "Bearer " + token);
    EXPECT_EQ(request.frames, frames);
    EXPECT_EQ(request.body, frames.join());
    EXPECT_EQ(request.textFrames, QList<QByteArray>{kEnd.toUtf8()});
    EXPECT_EQ(request.closeCode, 1000);
    EXPECT_EQ(client.messages.size(), 1);
}

TEST_F(DevServerSocketTest, LogsTheClientsCloseCodeOrNoneWhenItJustDrops)
{
    WebSocketClient goingAway;
    ASSERT_TRUE(goingAway.open(port, token));
    goingAway.socket.close(QWebSocketProtocol::CloseCodeGoingAway);
    ASSERT_TRUE(waitUntil([&] { return lastRequest().closeCode != -1; }));
    EXPECT_EQ(lastRequest().closeCode, 1001);

    WebSocketClient dropped;
    ASSERT_TRUE(dropped.open(port, token));
    dropped.socket.abort();
    // Closing a third socket afterwards shows that the server has dealt with the drop.
    WebSocketClient marker;
    ASSERT_TRUE(marker.open(port, token));
    marker.socket.close();
    ASSERT_TRUE(waitUntil([&] { return lastRequest().closeCode != -1; }));
    EXPECT_EQ(server.requests()[1].closeCode, -1);
}

// What Qt WebSockets 6.4 tells a client whose handshake was refused: the status is in the error
// text only.
TEST_F(DevServerSocketTest, RefusedHandshakeShowsItsStatusInTheClientsErrorText)
{
    struct Row {
        int status;
        QByteArray token;
        bool byFault;
        const char* reason;
    };
    const std::vector<Row> rows = {
        {401, {}, false, "Unauthorized"},
        {401, "unknown", false, "Unauthorized"},
        {401, DevServer::seededToken().toUtf8(), true, "Unauthorized"},
        {404, DevServer::seededToken().toUtf8(), true, "Not Found"},
        {405, DevServer::seededToken().toUtf8(), true, "Method Not Allowed"},
        {426, DevServer::seededToken().toUtf8(), true, "Upgrade Required"},
        {500, DevServer::seededToken().toUtf8(), true, "Internal Server Error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.status) + (row.byFault ? " by fault" : " by token"));
        if (row.byFault)
            server.pushFault({.path = QStringLiteral("/v1/transcribe/socket"), .status = row.status, .refuseSocket = true});
        WebSocketClient client;
        EXPECT_FALSE(client.open(port, row.token));
        EXPECT_EQ(client.errorText, QStringLiteral("QWebSocketPrivate::processHandshake: Unhandled http status code: "
                                                   "%1 (%2).")
                                        .arg(row.status)
                                        .arg(QLatin1String(row.reason)));
        EXPECT_EQ(client.socket.error(), QAbstractSocket::UnknownSocketError);
        EXPECT_TRUE(lastRequest().frames.isEmpty());
    }
}

TEST_F(DevServerSocketTest, FaultsShapeTheMessageAfterTheEnd)
{
    const QByteArray ownError = R"({"error":{"code":"quota_exceeded","message":"Out of words.","retryAfter":3}})";
    struct Row {
        const char* name;
        DevFault fault;
        QJsonObject message;
    };
    const auto errorMessage = [](int status, const QJsonObject& error) {
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("error")},
                           {QStringLiteral("status"), status},
                           {QStringLiteral("error"), error}};
    };
    const std::vector<Row> rows = {
        {"standard error", {.status = 402},
         errorMessage(402, {{QStringLiteral("code"), QStringLiteral("quota_exceeded")},
                            {QStringLiteral("message"),
                             QStringLiteral("You have used all the words of your plan this month.")}})},
        {"error of its own body", {.status = 402, .body = ownError},
         errorMessage(402, json(QString::fromUtf8(ownError)).value(QStringLiteral("error")).toObject())},
        {"message as given", {.body = R"({"type":"Result"})"}, {{QStringLiteral("type"), QStringLiteral("Result")}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.pushFault(row.fault);
        WebSocketClient client;
        ASSERT_TRUE(client.open(port, token));
        client.socket.sendTextMessage(kEnd);
        ASSERT_TRUE(client.waitForMessage());
        EXPECT_EQ(json(client.messages.constFirst()), row.message);
    }
}

TEST_F(DevServerSocketTest, TextBeforeTheEndIsLoggedAndNotAnswered)
{
    WebSocketClient client;
    ASSERT_TRUE(client.open(port, token));
    client.socket.sendTextMessage(QStringLiteral(R"({"type":"hello"})"));
    client.socket.sendTextMessage(kEnd);
    client.socket.sendTextMessage(kEnd);
    ASSERT_TRUE(client.waitForMessage());
    client.socket.close();
    ASSERT_TRUE(waitUntil([&] { return client.socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(client.messages.size(), 1) << "one answer, for the first end";
    EXPECT_EQ(lastRequest().textFrames.size(), 3);
}

TEST_F(DevServerSocketTest, NoAnswerFaultLeavesTheEndUnanswered)
{
    server.pushFault({.noAnswer = true});
    WebSocketClient client;
    ASSERT_TRUE(client.open(port, token));
    client.socket.sendTextMessage(kEnd);
    ASSERT_TRUE(waitUntil([&] { return !lastRequest().textFrames.isEmpty(); }));
    client.socket.close();
    ASSERT_TRUE(waitUntil([&] { return client.socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(client.messages.isEmpty());
}

TEST_F(DevServerSocketTest, DelayedResultComesAfterTheDelay)
{
    server.pushFault({.delay = 300ms});
    WebSocketClient client;
    ASSERT_TRUE(client.open(port, token));
    QElapsedTimer sinceEnd;
    client.socket.sendTextMessage(kEnd);
    sinceEnd.start();
    ASSERT_TRUE(client.waitForMessage());
    EXPECT_GE(sinceEnd.elapsed(), 300);
    EXPECT_EQ(json(client.messages.constFirst()).value(QStringLiteral("type")), QStringLiteral("result"));
}

} // namespace
} // namespace ondrila
