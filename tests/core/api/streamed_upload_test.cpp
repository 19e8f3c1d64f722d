#include "tests/core/api/dev_server_fixture.h"

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

class StreamedUploadTest : public test::DevServerFixture {
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        server.setKeepsAudio(true); // the tests read what the server received
        api = makeClient(false);
    }

    std::unique_ptr<APIClient> api;
};

TEST_F(StreamedUploadTest, BodyLeavesWhileTheUserSpeaks)
{
    server.setTranscript(u"Streamed words."_s);
    server.pushFault({.path = u"/v1/transcribe"_s, .serverTiming = "total;dur=12"});
    test::LatencyLog log;
    auto audio = Channel<QByteArray>::create();
    audio->send("first chunk");
    auto task = test::capture(api->transcribe(audio, TranscribeConfig{.languages = {u"en"_s}}));
    // The recording is still going on when the server has the first chunk.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().value(0).body == "first chunk"; }, 5000));
    audio->send(QByteArray(6400, 's'));
    audio->send("end");
    audio->finish();

    ASSERT_TRUE(test::finishes(task));
    const auto outcome = QCoro::waitFor(task);
    ASSERT_TRUE(outcome.value) << outcome.error->message().toStdString();
    EXPECT_EQ(outcome.value->text, u"Streamed words."_s);
    const DevRequest request = server.requests().value(0);
    EXPECT_TRUE(request.chunked);
    EXPECT_EQ(request.contentType, "audio/pcm");
    EXPECT_EQ(request.authorization, "Bearer dev-access-token");
    EXPECT_EQ(request.query.toString(), u"sampleRate=16000&channels=1&language=en&purpose=dictate&raw=0"_s);
    EXPECT_EQ(request.body, "first chunk" + QByteArray(6400, 's') + "end");

    const QStringList lines = test::LatencyLog::lines();
    test::LatencyLog::lines().clear();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(QRegularExpression(
                    uR"(^transcribe connection: reused=false protocol=http/1\.1 connectMs=\d+ tlsMs=- totalMs=\d+$)"_s)
                    .match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(QRegularExpression(uR"(^transcribe after speech: \d+ ms, status 200, server total;dur=12$)"_s)
                    .match(lines[1]).hasMatch()) << lines[1].toStdString();
}

TEST_F(StreamedUploadTest, ErrorAnswerWhileAudioFlowsStopsTheBody)
{
    server.pushFault({.path = u"/v1/transcribe"_s, .status = 402, .answerBeforeBodyEnds = true});
    auto audio = Channel<QByteArray>::create();
    audio->send("chunk");
    auto task = test::capture(api->transcribe(audio, TranscribeConfig{}));
    ASSERT_TRUE(test::finishes(task)) << "the answer ends the call while the user still speaks";
    const auto outcome = QCoro::waitFor(task);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error,
              APIError::quotaExceeded(u"You have used all the words of your plan this month."_s));
    audio->finish();
}

TEST_F(StreamedUploadTest, AServerThatStopsReadingStalls)
{
    server.pushFault({.path = u"/v1/transcribe"_s, .stopReading = true});
    auto audio = Channel<QByteArray>::create();
    // Far more than the body buffer and the socket buffers hold.
    for (int i = 0; i < 1024; ++i)
        audio->send(QByteArray(64 * 1024, 'a'));
    const auto started = std::chrono::steady_clock::now();
    auto task = test::capture(api->transcribe(audio, TranscribeConfig{}));
    ASSERT_TRUE(test::finishes(task));
    const auto outcome = QCoro::waitFor(task);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error,
              APIError::transport(NetworkErrorCode::networkConnectionLost, u"The upload stalled."_s));
    EXPECT_GE(std::chrono::steady_clock::now() - started, timeouts.uploadStall)
        << "a stall is declared only after the buffer stayed full that long";
    audio->finish();
}

TEST_F(StreamedUploadTest, StopWhileUploadingIsCancelled)
{
    auto audio = Channel<QByteArray>::create();
    audio->send("chunk");
    std::stop_source stop;
    auto task = test::capture(api->transcribe(audio, TranscribeConfig{}, stop.get_token()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().value(0).body.isEmpty(); }, 5000));
    stop.request_stop();
    ASSERT_TRUE(test::finishes(task));
    const auto outcome = QCoro::waitFor(task);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, APIError::cancelled());
}

TEST_F(StreamedUploadTest, WholeClipGoesAsOneBody)
{
    const QByteArray clip(32000, 'c');
    const auto outcome = test::outcomeOf(api->transcribe(clip, TranscribeConfig{}));
    ASSERT_TRUE(outcome.value);
    EXPECT_EQ(outcome.value->audioMs, 1000);
    const DevRequest request = server.requests().value(0);
    EXPECT_FALSE(request.chunked);
    EXPECT_EQ(request.body, clip);
    EXPECT_EQ(request.contentType, "audio/pcm");
}

} // namespace
} // namespace ondrila
