// The development server's share of the wait for a spoken transcription: from the end message to
// the answer written, for a 3 s utterance (a human voice saying "go forward ten meters", then
// silence) streamed over the socket in 100 ms frames at the pace of speech, PocketSphinx hearing
// it as it arrives. Goal: under 150 ms at the 95th percentile.

#include "benchmarks/run_events.h"
#include "devserver/dev_server.h"
#include "tests/support/spoken_english.h"

#include <QElapsedTimer>
#include <QNetworkRequest>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace ondrila {
namespace {

constexpr qsizetype kFrameBytes = 3200;     // 100 ms
constexpr qsizetype kUtteranceBytes = 96000; // 3 s
constexpr int kFrameMs = 100;

using bench::runEvents;

// One utterance over the socket, each frame sent when its 100 ms have been spoken; the server's
// answer time, or a negative number when it failed.
double speakOnce(DevServer& server, quint16 port, const QByteArray& utterance)
{
    QWebSocket socket;
    QStringList messages;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& text) { messages.append(text); });
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/transcribe/socket?language=en&raw=0").arg(port)));
    request.setRawHeader("Authorization", "Bearer " + DevServer::seededToken().toUtf8());
    socket.open(request);
    if (!runEvents([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000))
        return -1;
    QElapsedTimer spoken;
    spoken.start();
    for (qsizetype at = 0; at < utterance.size(); at += kFrameBytes) {
        const qint64 due = (at / kFrameBytes + 1) * kFrameMs;
        runEvents([&] { return spoken.elapsed() >= due; }, kFrameMs * 2);
        socket.sendBinaryMessage(utterance.mid(at, kFrameBytes));
    }
    socket.sendTextMessage(QStringLiteral(R"({"type":"end"})"));
    if (!runEvents([&] { return !messages.isEmpty(); }, 10000) || !messages.constFirst().contains(QStringLiteral("go forward")))
        return -1;
    socket.close();
    return server.requests().constLast().answerMs;
}

void BM_RecognizerAnswerAfterSpeech(benchmark::State& state)
{
    QString error;
    SpeechRecognizer* recognizer = sharedRecognizer(error);
    QByteArray utterance = goForwardRecording();
    if (!recognizer || utterance.isEmpty()) {
        state.SkipWithError("PocketSphinx, its model or pocketsphinx-testdata is not installed");
        return;
    }
    utterance.append(QByteArray(std::max<qsizetype>(0, kUtteranceBytes - utterance.size()), '\0'));
    DevServer server;
    server.setRecognizer(recognizer);
    server.setAcceptedTokens({DevServer::seededToken()});
    const DevServer::ListenResult listening = server.listen(0);
    if (!listening.ok()) {
        state.SkipWithError("the development server did not listen");
        return;
    }
    std::vector<double> answerMs;
    for (auto _ : state) {
        const double ms = speakOnce(server, listening.port, utterance);
        if (ms < 0) {
            state.SkipWithError("the utterance was not recognised");
            return;
        }
        answerMs.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::sort(answerMs.begin(), answerMs.end());
    const auto at = [&](double q) { return answerMs[std::min(answerMs.size() - 1, std::size_t(q * double(answerMs.size())))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["goal_p95_ms"] = 150;
}

BENCHMARK(BM_RecognizerAnswerAfterSpeech)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace
} // namespace ondrila
