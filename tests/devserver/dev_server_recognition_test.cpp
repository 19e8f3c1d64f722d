#include "devserver/dev_server.h"
#include "devserver/http_reply.h"

#include "tests/devserver/raw_http_client.h"
#include "tests/devserver/web_socket_client.h"
#include "tests/support/pcm_signal.h"
#include "tests/support/spoken_english.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

enum class Transport { Socket, ChunkedUpload, WholeClip };

constexpr qsizetype kFrameBytes = 3200; // 100 ms
constexpr qsizetype kOddChunkBytes = 1001; // cuts samples in two

const QByteArray kToken = DevServer::seededToken().toUtf8();

// A transcription's answer: the result, or {"error":{…}} with its status.
struct Outcome {
    int status = 0;
    QJsonObject json;
};

Outcome overSocket(quint16 port, const QString& query, const QByteArray& audio)
{
    WebSocketClient client;
    if (!client.open(port, kToken, query))
        return {};
    for (qsizetype at = 0; at < audio.size(); at += kFrameBytes)
        client.socket.sendBinaryMessage(audio.mid(at, kFrameBytes));
    client.socket.sendTextMessage(QStringLiteral(R"({"type":"end"})"));
    if (!client.waitForMessage())
        return {};
    const QJsonObject message = QJsonDocument::fromJson(client.messages.constFirst().toUtf8()).object();
    if (message.value(QStringLiteral("type")).toString() == u"result")
        return {200, message.value(QStringLiteral("result")).toObject()};
    return {message.value(QStringLiteral("status")).toInt(), {{QStringLiteral("error"), message.value(QStringLiteral("error"))}}};
}

Outcome overUpload(quint16 port, const QString& query, const QByteArray& audio, bool chunked)
{
    RawHttpClient client(port);
    const QByteArray head = "POST /v1/transcribe" + query.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + kToken;
    if (chunked) {
        client.write(head + "\r\nTransfer-Encoding: chunked\r\n\r\n");
        for (qsizetype at = 0; at < audio.size(); at += kOddChunkBytes)
            client.write(httpChunk(audio.mid(at, kOddChunkBytes)));
        client.write(httpLastChunk());
    } else {
        client.write(head + "\r\nContent-Length: " + QByteArray::number(audio.size()) + "\r\n\r\n" + audio);
    }
    const RawAnswer answer = client.nextAnswer();
    return {answer.status, QJsonDocument::fromJson(answer.body).object()};
}

// The development server with the recogniser of the test process.
class RecognisingServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        recognizer = sharedRecognizer(error);
        ASSERT_TRUE(recognizer) << error.toStdString() << " (scripts/install-deps installs it)";
        ASSERT_FALSE(goForwardRecording().isEmpty()) << "pocketsphinx-testdata is not installed";
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        port = listening.port;
        server.setRecognizer(recognizer);
    }

    SpeechRecognizer* recognizer = nullptr;
    DevServer server;
    quint16 port = 0;
};

class DevServerRecognitionTest : public RecognisingServer, public ::testing::WithParamInterface<Transport> {
protected:
    Outcome transcribe(const QString& query, const QByteArray& audio)
    {
        switch (GetParam()) {
        case Transport::Socket: return overSocket(port, query, audio);
        case Transport::ChunkedUpload: return overUpload(port, query, audio, true);
        case Transport::WholeClip: return overUpload(port, query, audio, false);
        }
        return {};
    }
};

TEST_P(DevServerRecognitionTest, AnswersWhatWasSaidInEnglish)
{
    struct Row {
        const char* name;
        QString query;
        QByteArray audio;
        QString text;
        QString cleanText;
    };
    const QString words = QStringLiteral("go forward ten meters");
    const std::vector<Row> rows = {
        {"English first", QStringLiteral("?sampleRate=16000&channels=1&language=en,de&purpose=dictate&raw=0"),
         goForwardRecording(), words, QStringLiteral("Go forward ten meters.")},
        {"raw", QStringLiteral("?language=en&purpose=dictate&raw=1"), goForwardRecording(), words, words},
        {"silence", QStringLiteral("?language=en&raw=0"), silencePcm(1500), QString(), QString()},
        {"German first", QStringLiteral("?language=de,en&raw=0"), goForwardRecording(), QString(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = transcribe(row.query, row.audio);
        EXPECT_EQ(outcome.status, 200) << QJsonDocument(outcome.json).toJson().toStdString();
        EXPECT_EQ(outcome.json.value(QStringLiteral("text")), row.text);
        EXPECT_EQ(outcome.json.value(QStringLiteral("cleanText")), row.cleanText);
        EXPECT_EQ(outcome.json.value(QStringLiteral("words")), row.text.isEmpty() ? 0 : 4);
        EXPECT_EQ(outcome.json.value(QStringLiteral("audioMs")), row.audio.size() / 32);
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, DevServerRecognitionTest,
                         ::testing::Values(Transport::Socket, Transport::ChunkedUpload, Transport::WholeClip),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                             switch (info.param) {
                             case Transport::Socket: return std::string("Socket");
                             case Transport::ChunkedUpload: return std::string("ChunkedUpload");
                             case Transport::WholeClip: return std::string("WholeClip");
                             }
                             return std::string();
                         });

using DevServerDecodingTest = RecognisingServer;

// Decoding runs off the server's event loop: while one utterance is decoded, another socket's
// frames are still taken in.
TEST_F(DevServerDecodingTest, AnotherSocketsFramesArriveWhileOneIsDecoded)
{
    WebSocketClient speaking;
    WebSocketClient other;
    ASSERT_TRUE(speaking.open(port, kToken, QStringLiteral("?language=en")));
    ASSERT_TRUE(other.open(port, kToken, QStringLiteral("?language=en")));
    std::optional<double> speakingAnswerMs; // when the other socket's frame came
    QObject::connect(&server, &DevServer::socketFrameReceived, &server, [&] {
        const QList<DevRequest> requests = server.requests();
        if (!speakingAnswerMs && requests[1].bodyBytes > 0)
            speakingAnswerMs = requests[0].answerMs;
    });

    const QByteArray audio = goForwardRecording();
    for (qsizetype at = 0; at < audio.size(); at += kFrameBytes)
        speaking.socket.sendBinaryMessage(audio.mid(at, kFrameBytes));
    speaking.socket.sendTextMessage(QStringLiteral(R"({"type":"end"})"));
    ASSERT_TRUE(waitUntil([&] { return !server.requests()[0].textFrames.isEmpty(); }));
    other.socket.sendBinaryMessage(silencePcm(100));

    ASSERT_TRUE(speaking.waitForMessage());
    ASSERT_TRUE(speakingAnswerMs.has_value());
    EXPECT_EQ(*speakingAnswerMs, -1) << "the frame waited for the decoding";
    EXPECT_TRUE(speaking.messages.constFirst().contains(QStringLiteral("go forward ten meters")));
}

// Two dictations at once, one of them left open without its end: the other is not held up, and
// the open one ends by itself, over the socket and over a streamed upload.
TEST(DevServerDictationsAtOnceTest, OneLeftOpenHoldsUpNoOtherAndEndsByItself)
{
    using namespace std::chrono_literals;
    QString error;
    const std::unique_ptr<SpeechRecognizer> recognizer =
        SpeechRecognizer::load(SpeechRecognizer::debianModel(), {.decoders = 2, .waiting = 8, .idleUtterance = 5s}, error);
    ASSERT_TRUE(recognizer) << error.toStdString() << " (scripts/install-deps installs it)";
    ASSERT_FALSE(goForwardRecording().isEmpty()) << "pocketsphinx-testdata is not installed";
    DevServer server;
    server.setAcceptedTokens({DevServer::seededToken()});
    const DevServer::ListenResult listening = server.listen(0);
    ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
    server.setRecognizer(recognizer.get());

    WebSocketClient open;
    ASSERT_TRUE(open.open(listening.port, kToken, QStringLiteral("?language=en")));
    open.socket.sendBinaryMessage(goForwardRecording().first(kFrameBytes));
    // Audio keeps coming while the other dictation runs, so only a decoder of its own answers it.
    QTimer stillSpeaking;
    stillSpeaking.callOnTimeout([&] { open.socket.sendBinaryMessage(silencePcm(100)); });
    stillSpeaking.start(250);
    const Outcome other = overSocket(listening.port, QStringLiteral("?language=en&raw=1"), goForwardRecording());
    stillSpeaking.stop();
    EXPECT_EQ(other.status, 200) << QJsonDocument(other.json).toJson().toStdString();
    EXPECT_EQ(other.json.value(QStringLiteral("text")), QStringLiteral("go forward ten meters"));
    EXPECT_TRUE(open.messages.isEmpty()) << "still open";

    ASSERT_TRUE(waitUntil([&] { return open.socket.state() == QAbstractSocket::UnconnectedState; }));
    ASSERT_EQ(open.messages.size(), 1);
    const QJsonObject ended = QJsonDocument::fromJson(open.messages.constFirst().toUtf8()).object();
    EXPECT_EQ(ended.value(QStringLiteral("type")), QStringLiteral("error"));
    EXPECT_EQ(ended.value(QStringLiteral("status")), 408);

    RawHttpClient upload(listening.port);
    upload.write("POST /v1/transcribe?language=en HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + kToken
                 + "\r\nTransfer-Encoding: chunked\r\n\r\n" + httpChunk(goForwardRecording().first(kFrameBytes)));
    EXPECT_EQ(upload.nextAnswer().status, 408);
    ASSERT_TRUE(waitUntil([&] { return upload.socket().state() == QAbstractSocket::UnconnectedState; }));
}

} // namespace
} // namespace ondrila
