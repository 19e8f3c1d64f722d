#include "core/session/transcriber.h"

#include "tests/core/async/task_wait.h"
#include "tests/core/session/scripted_transcribe_api.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace ondrila::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

TEST(RetryDelayTest, DecidesTheWaitBeforeTheWholeClipRetry)
{
    struct Row {
        const char* name;
        APIError error;
        std::optional<milliseconds> delay;
    };
    const QString m = QStringLiteral("m");
    const std::vector<Row> rows {
        {"transport", APIError::transport(std::nullopt, m), 300ms},
        {"server 503", APIError::server(503, {}, m), 500ms},
        {"server 500", APIError::server(500, {}, m), 500ms},
        {"server 404", APIError::server(404, {}, m), std::nullopt},
        {"upstream 5", APIError::upstream(m, 5.0), 2000ms},
        {"upstream 1.2", APIError::upstream(m, 1.2), 1200ms},
        {"upstream absent", APIError::upstream(m, std::nullopt), 500ms},
        {"upstream 0", APIError::upstream(m, 0.0), 0ms},
        {"upstream -1", APIError::upstream(m, -1.0), 0ms},
        {"unauthorized", APIError::unauthorized(), 0ms},
        {"bad request", APIError::badRequest(m), std::nullopt},
        {"quota", APIError::quotaExceeded(m), std::nullopt},
        {"decoding", APIError::decoding(m), std::nullopt},
        {"audio too large", APIError::audioTooLarge(), std::nullopt},
        {"rate limited", APIError::rateLimited(), std::nullopt},
        {"cancelled", APIError::cancelled(), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(retryDelay(row.error), row.delay);
    }
}

// What a transcription gave: its response or its error.
struct Outcome {
    std::optional<TranscribeResponse> response;
    std::optional<APIError> error;
    bool ended = false;
};

class TranscriberTest : public testing::Test {
protected:
    Transcriber transcriber {api, [this](milliseconds delay, std::stop_token) { return sleep(this, delay); }};

    static QCoro::Task<bool> sleep(TranscriberTest* self, milliseconds delay)
    {
        self->api.log.push_back("sleep " + std::to_string(delay.count()));
        co_return self->sleepSucceeds;
    }

    static QCoro::Task<> run(Transcriber& transcriber, std::shared_ptr<Channel<QByteArray>> audio,
                             TranscribeConfig config, std::stop_token stop, Outcome& outcome)
    {
        try {
            outcome.response = co_await transcriber.transcribe(std::move(audio), std::move(config), std::move(stop));
        } catch (const APIError& error) {
            outcome.error = error;
        }
        outcome.ended = true;
    }

    void start(std::stop_token stop = {})
    {
        task.emplace(run(transcriber, audio, config, std::move(stop), outcome));
        QCoreApplication::processEvents();
    }
    void speak(const QByteArray& chunk)
    {
        audio->send(chunk);
        QCoreApplication::processEvents();
    }
    void stopRecording()
    {
        audio->finish();
        ASSERT_TRUE(finishes(*task));
    }

    ScriptedTranscribeAPI api;
    bool sleepSucceeds = true;
    std::shared_ptr<Channel<QByteArray>> audio = Channel<QByteArray>::create();
    TranscribeConfig config {16000, 1, {QStringLiteral("en"), QStringLiteral("de")}, TranscribeConfig::Purpose::dictate, true};
    Outcome outcome;
    std::optional<QCoro::Task<>> task;
};

TEST_F(TranscriberTest, ALiveResponseIsReturnedOnlyAfterTheRecordingEnds)
{
    start();
    speak(QByteArray(2000, 'a'));
    EXPECT_FALSE(outcome.ended);
    stopRecording();
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->text, QStringLiteral("live"));
    EXPECT_EQ(api.liveBytes, QByteArray(2000, 'a'));
    EXPECT_EQ(api.log, (std::vector<std::string> {"live answered"}));
}

TEST_F(TranscriberTest, ALiveTransportFailureIsRetriedWithTheWholeClipAfterTheRecordingStops)
{
    api.liveFailure = APIError::transport(std::nullopt, QStringLiteral("lost"));
    api.liveFailsAfterChunks = 1;
    start();
    QByteArray spoken;
    for (char c : {'a', 'b', 'c', 'd'}) {
        const QByteArray chunk(1000, c);
        spoken += chunk;
        speak(chunk);
    }
    EXPECT_EQ(api.log, (std::vector<std::string> {"live failed"})); // still recording: no retry yet
    EXPECT_FALSE(outcome.ended);

    stopRecording();
    EXPECT_EQ(api.log, (std::vector<std::string> {"live failed", "sleep 300", "clip"}));
    ASSERT_EQ(api.clips.size(), 1u);
    EXPECT_EQ(api.clips[0], spoken); // every chunk from the first, byte for byte
    ASSERT_EQ(api.configs.size(), 2u);
    EXPECT_EQ(api.configs[0], config);
    EXPECT_EQ(api.configs[1], config);
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->text, QStringLiteral("clip"));
}

TEST_F(TranscriberTest, AClipShorterThanATenthOfASecondIsNotRetried)
{
    struct Row {
        qsizetype bytes;
        bool retried;
    };
    for (const Row& row : {Row {3199, false}, Row {3200, true}}) {
        SCOPED_TRACE(row.bytes);
        ScriptedTranscribeAPI scripted;
        scripted.liveFailure = APIError::server(503, {}, QStringLiteral("down"));
        Transcriber local(scripted, [](milliseconds, std::stop_token) -> QCoro::Task<bool> { co_return true; });
        auto recording = Channel<QByteArray>::create();
        Outcome result;
        QCoro::Task<> running = run(local, recording, config, {}, result);
        recording->send(QByteArray(row.bytes, 'x'));
        recording->finish();
        ASSERT_TRUE(finishes(running));
        EXPECT_EQ(scripted.clips.size(), row.retried ? 1u : 0u);
        if (row.retried) {
            EXPECT_TRUE(result.response);
        } else {
            ASSERT_TRUE(result.error);
            EXPECT_EQ(*result.error, *scripted.liveFailure);
        }
    }
}

TEST_F(TranscriberTest, AFailureThatIsNotRetriedIsThrownAtOnceWhileTheUserStillSpeaks)
{
    api.liveFailure = APIError::rateLimited();
    start();
    ASSERT_TRUE(finishes(*task)); // the recording has not ended
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, APIError::rateLimited());
    EXPECT_TRUE(api.clips.empty());
}

TEST_F(TranscriberTest, AFailedRetryIsThrownAsItIs)
{
    api.liveFailure = APIError::unauthorized();
    api.clipFailure = APIError::transport(std::nullopt, QStringLiteral("still offline"));
    start();
    speak(QByteArray(4000, 'a'));
    stopRecording();
    EXPECT_EQ(api.log, (std::vector<std::string> {"live failed", "clip"})); // unauthorized: no wait
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, *api.clipFailure);
}

TEST_F(TranscriberTest, AStopDuringTheRetryWaitThrowsCancelled)
{
    api.liveFailure = APIError::upstream(QStringLiteral("busy"), std::nullopt);
    sleepSucceeds = false;
    start();
    speak(QByteArray(4000, 'a'));
    stopRecording();
    EXPECT_EQ(api.log, (std::vector<std::string> {"live failed", "sleep 500"}));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind(), APIError::Kind::cancelled);
}

} // namespace
} // namespace ondrila::test
