#include "devserver/dev_server.h"
#include "devserver/http_reply.h"

#include "tests/support/pcm_signal.h"
#include "tests/devserver/raw_http_client.h"
#include "tests/devserver/web_socket_client.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

enum class Transport { Socket, Upload };

constexpr double kToneHz = 1000.0;
constexpr qsizetype kFrameBytes = 3200; // 100 ms

// How one transcription went, seen from both ends.
struct Outcome {
    int status = 0;
    QJsonObject json;     // the result, or {"error":{…}}
    double clientMs = -1; // from sending the end of the audio to receiving the answer
    DevRequest request;   // as logged when the answer arrived, the exchange still open
};

QJsonObject mismatchError()
{
    const QString message = QStringLiteral("The audio did not hold the expected marker tone.");
    return {{QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), QStringLiteral("audio_mismatch")},
                                                  {QStringLiteral("message"), message}}}};
}

class DevServerToneTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override
    {
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        port = listening.port;
        server.setTranscript(QStringLiteral("marker heard"));
    }

    // Sends `audio` in 100 ms pieces over the transport under test; once the server has it all,
    // waits `pause`, sends the end and waits for the answer.
    Outcome transcribe(const QByteArray& audio, std::chrono::milliseconds pause = 0ms)
    {
        return GetParam() == Transport::Socket ? overSocket(audio, pause) : overUpload(audio, pause);
    }

    Outcome overSocket(const QByteArray& audio, std::chrono::milliseconds pause)
    {
        const qsizetype index = server.requests().size();
        WebSocketClient client;
        if (!client.open(port, DevServer::seededToken().toUtf8()))
            return {};
        for (qsizetype at = 0; at < audio.size(); at += kFrameBytes)
            client.socket.sendBinaryMessage(audio.mid(at, kFrameBytes));
        if (!audioArrived(index, audio.size()))
            return {};
        QTest::qWait(static_cast<int>(pause.count()));
        client.socket.sendTextMessage(QStringLiteral(R"({"type":"end"})"));
        QElapsedTimer sinceEnd;
        sinceEnd.start();
        if (!client.waitForMessage())
            return {};
        const double clientMs = static_cast<double>(sinceEnd.nsecsElapsed()) / 1e6;
        const QJsonObject message = QJsonDocument::fromJson(client.messages.constFirst().toUtf8()).object();
        const DevRequest request = server.requests()[index];
        if (message.value(QStringLiteral("type")).toString() == u"result")
            return {200, message.value(QStringLiteral("result")).toObject(), clientMs, request};
        const QJsonObject error{{QStringLiteral("error"), message.value(QStringLiteral("error"))}};
        return {message.value(QStringLiteral("status")).toInt(), error, clientMs, request};
    }

    Outcome overUpload(const QByteArray& audio, std::chrono::milliseconds pause)
    {
        const qsizetype index = server.requests().size();
        RawHttpClient client(port);
        client.write("POST /v1/transcribe HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
                     + DevServer::seededToken().toUtf8() + "\r\nTransfer-Encoding: chunked\r\n\r\n");
        for (qsizetype at = 0; at < audio.size(); at += kFrameBytes)
            client.write(httpChunk(audio.mid(at, kFrameBytes)));
        if (!audioArrived(index, audio.size()))
            return {};
        QTest::qWait(static_cast<int>(pause.count()));
        client.write(httpLastChunk());
        QElapsedTimer sinceEnd;
        sinceEnd.start();
        const RawAnswer answer = client.nextAnswer();
        const double clientMs = static_cast<double>(sinceEnd.nsecsElapsed()) / 1e6;
        if (answer.status == 0)
            return {};
        return {answer.status, QJsonDocument::fromJson(answer.body).object(), clientMs, server.requests()[index]};
    }

    // Whether the request logged at `index` comes to have received `bytes` of audio.
    bool audioArrived(qsizetype index, qsizetype bytes)
    {
        return waitUntil([&] {
            const QList<DevRequest> requests = server.requests();
            return requests.size() > index && requests[index].bodyBytes == bytes;
        });
    }

    DevServer server;
    quint16 port = 0;
};

TEST_P(DevServerToneTest, OnlyAudioHoldingEnoughOfTheToneGetsTheTranscript)
{
    struct Row {
        const char* name;
        QByteArray audio;
        int status;
        qint64 toneMs; // within one 20 ms block
    };
    const std::vector<Row> rows = {
        {"a second of the tone", silencePcm(200) + tonePcm(1000, kToneHz) + silencePcm(200), 200, 1000},
        {"too short a tone", silencePcm(200) + tonePcm(300, kToneHz) + silencePcm(200), 422, 300},
        {"silence", silencePcm(1000), 422, 0},
        {"a tone at another frequency", tonePcm(1000, 440.0), 422, 0},
        {"no audio", QByteArray(), 422, 0},
    };
    server.setExpectedTone(MarkerTone{.frequencyHz = kToneHz, .minimumMs = 500});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = transcribe(row.audio);
        EXPECT_EQ(outcome.status, row.status);
        if (row.status == 200) {
            EXPECT_EQ(outcome.json.value(QStringLiteral("text")), QStringLiteral("marker heard"));
        } else {
            EXPECT_EQ(outcome.json, mismatchError());
        }
        EXPECT_NEAR(outcome.request.toneMs, row.toneMs, 20);
        EXPECT_GE(outcome.request.answerMs, 0.0);
    }
}

TEST_P(DevServerToneTest, ScriptedErrorComesFirstAndADelayKeepsTheCheck)
{
    struct Row {
        const char* name;
        DevFault fault;
        int status;
        QString code;
    };
    const std::vector<Row> rows = {
        {"error status", {.status = 402}, 402, QStringLiteral("quota_exceeded")},
        {"delay only", {.delay = 20ms}, 422, QStringLiteral("audio_mismatch")},
    };
    server.setExpectedTone(MarkerTone{.frequencyHz = kToneHz, .minimumMs = 500});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.pushFault(row.fault);
        const Outcome outcome = transcribe(silencePcm(600));
        EXPECT_EQ(outcome.status, row.status);
        EXPECT_EQ(outcome.json.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")), row.code);
        EXPECT_EQ(outcome.request.toneMs, 0) << "measured all the same";
    }
}

TEST_P(DevServerToneTest, WithoutAnExpectedToneAnyAudioGetsTheTranscript)
{
    const Outcome outcome = transcribe(silencePcm(600));
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.json.value(QStringLiteral("text")), QStringLiteral("marker heard"));
    EXPECT_EQ(outcome.request.toneMs, -1);
    EXPECT_GE(outcome.request.answerMs, 0.0);
}

TEST_P(DevServerToneTest, AnswerTimeRunsFromTheEndOfTheAudioAndCoversTheDelay)
{
    server.setExpectedTone(MarkerTone{.frequencyHz = kToneHz, .minimumMs = 500});
    server.pushFault({.delay = 200ms});
    // The pause before the end shows a clock started on the audio rather than on its end.
    const Outcome outcome = transcribe(tonePcm(1000, kToneHz), 300ms);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_GE(outcome.request.answerMs, 200.0);
    EXPECT_LE(outcome.request.answerMs, outcome.clientMs) << "the server's share lies within what the client waited";
}

INSTANTIATE_TEST_SUITE_P(Transports, DevServerToneTest, ::testing::Values(Transport::Socket, Transport::Upload),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                             return std::string(info.param == Transport::Socket ? "Socket" : "Upload");
                         });

} // namespace
} // namespace ondrila
