// One minute of 16 kHz mono 16-bit audio streamed to an in-process development server on
// loopback, over the transcription socket and as a streamed upload. Reports the throughput of
// the whole exchange and, as endToResultMs, the time from the end of the audio (once the server
// holds every byte) to the transcript in the caller's hands: the client's own share of the wait
// after the user stops speaking, plus loopback and the server's immediate answer.

#include "core/api/api_client.h"
#include "core/auth/token_provider.h"
#include "devserver/dev_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <chrono>

namespace ondrila {
namespace {

constexpr qsizetype kChunkBytes = 3200;                  // 100 ms of audio
constexpr qsizetype kMinuteBytes = 16000 * 2 * 60;        // 1,920,000 bytes

struct RunResult {
    bool ok = false;
    double endToResultMs = 0;
};

template<typename Ready>
void runEventsUntil(Ready ready)
{
    while (!ready())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
}

QCoro::Task<bool> succeeds(QCoro::Task<TranscribeResponse> task)
{
    try {
        co_await std::move(task);
        co_return true;
    } catch (const APIError&) {
        co_return false;
    }
}

RunResult streamOneMinute(APIClient& api, DevServer& server)
{
    auto audio = Channel<QByteArray>::create();
    QCoro::Task<bool> transcription = succeeds(api.transcribe(audio, TranscribeConfig{}));
    const QByteArray chunk(kChunkBytes, '\x11');
    for (qsizetype sent = 0; sent < kMinuteBytes; sent += kChunkBytes)
        audio->send(chunk);
    runEventsUntil([&] {
        return transcription.isReady()
            || server.requests().constLast().bodyBytes >= kMinuteBytes;
    });
    const auto end = std::chrono::steady_clock::now();
    audio->finish();
    runEventsUntil([&] { return transcription.isReady(); });
    const auto result = std::chrono::steady_clock::now();
    return {.ok = QCoro::waitFor(transcription),
            .endToResultMs = std::chrono::duration<double, std::milli>(result - end).count()};
}

void streamAudio(benchmark::State& state, bool socketEnabled)
{
    QLoggingCategory::setFilterRules(QStringLiteral("com.ondrila.app.latency.info=false"));
    DevServer server;
    server.setAcceptedTokens({DevServer::seededToken()});
    const DevServer::ListenResult listening = server.listen(0);
    if (!listening.ok()) {
        state.SkipWithError("the development server did not listen");
        return;
    }
    APIClient api(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(listening.port)),
                  std::make_shared<StaticTokenProvider>(DevServer::seededToken()), socketEnabled);
    double endToResultMs = 0;
    for (auto _ : state) {
        const RunResult run = streamOneMinute(api, server);
        if (!run.ok) {
            state.SkipWithError("the transcription failed");
            return;
        }
        endToResultMs += run.endToResultMs;
    }
    state.SetBytesProcessed(state.iterations() * kMinuteBytes);
    state.counters["endToResultMs"] = benchmark::Counter(endToResultMs / state.iterations());
}

void BM_SocketOneMinute(benchmark::State& state)
{
    streamAudio(state, true);
}

void BM_UploadOneMinute(benchmark::State& state)
{
    streamAudio(state, false);
}

BENCHMARK(BM_SocketOneMinute)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_UploadOneMinute)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace ondrila
