#include "tests/core/api/dev_server_fixture.h"

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

class WebSocketTranscriberTest : public test::DevServerFixture {};

TEST_F(WebSocketTranscriberTest, SendsEveryChunkAsOneFrameThenTheEndMessage)
{
    server.setKeepsAudio(true);
    server.setTranscript(u"Hello there."_s);
    const QList<QByteArray> chunks = {"first", "", QByteArray(3200, 'x'), "last"};
    std::unique_ptr<APIClient> api = makeClient();
    test::LatencyLog log;
    // Every chunk is in the stream before the socket exists: none may be lost to the handshake.
    const auto outcome = test::outcomeOf(
        api->transcribe(audioOf(chunks), TranscribeConfig{.languages = {u"en"_s, u"de"_s}}));
    ASSERT_TRUE(outcome.value) << outcome.error->message().toStdString();
    EXPECT_EQ(outcome.value->text, u"Hello there."_s);

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().value(0).closeCode != -1; }, 5000));
    const DevRequest request = server.requests().value(0);
    EXPECT_EQ(request.path, u"/v1/transcribe/socket"_s);
    EXPECT_EQ(request.query.toString(), u"sampleRate=16000&channels=1&language=en,de&purpose=dictate&raw=0"_s);
    EXPECT_EQ(request.authorization, "Bearer dev-access-token");
    EXPECT_EQ(request.frames, chunks);
    EXPECT_EQ(request.textFrames, QList<QByteArray>({R"({"type":"end"})"}));
    EXPECT_EQ(request.closeCode, 1000);
    ASSERT_EQ(test::LatencyLog::lines().size(), 1);
    EXPECT_TRUE(test::LatencyLog::lines()[0].startsWith(u"transcribe after speech (socket): "_s));
    test::LatencyLog::lines().clear();
}

TEST_F(WebSocketTranscriberTest, RefusedHandshakes)
{
    struct Row {
        int status;
        APIError expected;
        bool socketUnavailable;
    };
    const std::vector<Row> rows = {
        {404, APIError::transport(std::nullopt, u"Couldn't open the transcription socket (404)."_s), true},
        {405, APIError::transport(std::nullopt, u"Couldn't open the transcription socket (405)."_s), true},
        {426, APIError::transport(std::nullopt, u"Couldn't open the transcription socket (426)."_s), true},
        {500, APIError::transport(std::nullopt, u"Couldn't open the transcription socket (500)."_s), false},
        {401, APIError::unauthorized(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        std::unique_ptr<APIClient> api = makeClient();
        server.pushFault({.path = u"/v1/transcribe/socket"_s, .status = row.status, .refuseSocket = true});
        const auto outcome = test::outcomeOf(api->transcribe(audioOf({"a"}), TranscribeConfig{}));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(*outcome.error, row.expected);
        EXPECT_EQ(api->socketUnavailable(), row.socketUnavailable);

        // The next recording of the same client: the upload after 404/405/426, else the socket.
        const auto next = test::outcomeOf(api->transcribe(audioOf({"b"}), TranscribeConfig{}));
        ASSERT_TRUE(next.value);
        EXPECT_EQ(server.requests().last().path,
                  row.socketUnavailable ? u"/v1/transcribe"_s : u"/v1/transcribe/socket"_s);
    }
}

TEST_F(WebSocketTranscriberTest, NoSocketAtAllIsAnOpenFailureWithoutStatus)
{
    std::unique_ptr<APIClient> api =
        std::make_unique<APIClient>(QUrl(u"http://127.0.0.1:1"_s), tokens, true, timeouts);
    const auto outcome = test::outcomeOf(api->transcribe(audioOf({"a"}), TranscribeConfig{}));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error,
              APIError::transport(std::nullopt, u"Couldn't open the transcription socket (no answer)."_s));
    EXPECT_FALSE(api->socketUnavailable());
}

TEST_F(WebSocketTranscriberTest, ServerErrorMessageMapsLikeAnHttpAnswer)
{
    server.pushFault({.path = u"/v1/transcribe/socket"_s, .status = 402});
    std::unique_ptr<APIClient> api = makeClient();
    const auto outcome = test::outcomeOf(api->transcribe(audioOf({"a"}), TranscribeConfig{}));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error,
              APIError::quotaExceeded(u"You have used all the words of your plan this month."_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().value(0).closeCode != -1; }, 5000));
    EXPECT_EQ(server.requests().value(0).closeCode, 1001);
}

TEST_F(WebSocketTranscriberTest, NoAnswerAfterTheEndTimesOut)
{
    timeouts.answerWait = std::chrono::milliseconds(200);
    server.pushFault({.path = u"/v1/transcribe/socket"_s, .noAnswer = true});
    std::unique_ptr<APIClient> api = makeClient();
    const auto outcome = test::outcomeOf(api->transcribe(audioOf({"a"}), TranscribeConfig{}));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error,
              APIError::transport(NetworkErrorCode::timedOut, u"No transcript came back."_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().value(0).closeCode != -1; }, 5000));
    EXPECT_EQ(server.requests().value(0).closeCode, 1001);
}

TEST_F(WebSocketTranscriberTest, StopDuringTheAnswerWaitIsCancelled)
{
    timeouts.answerWait = std::chrono::seconds(30);
    server.pushFault({.path = u"/v1/transcribe/socket"_s, .noAnswer = true});
    std::unique_ptr<APIClient> api = makeClient();
    std::stop_source stop;
    auto task = test::capture(api->transcribe(audioOf({"a"}), TranscribeConfig{}, stop.get_token()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().value(0).textFrames.size() == 1; }, 5000));
    stop.request_stop();
    ASSERT_TRUE(test::finishes(task));
    const auto outcome = QCoro::waitFor(task);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, APIError::cancelled());
}

} // namespace
} // namespace ondrila
