// The development server's resident memory over a day's dictations: the executable as a user runs
// it (its scripted recogniser, so that the figure is the server's own and no decoder's), given 200
// dictations of 10 s, each streamed over the transcription socket in 100 ms frames and answered.
// Reports its resident set after its first dictation and after the 200th, in MiB, and the growth
// per dictation in KiB. ONDRILA_BENCH_DEVSERVER names another ondrila-devserver to measure (an
// earlier build, for a figure before and after).

#include "benchmarks/run_events.h"
#include "devserver/dev_server.h"

#include <QFile>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QWebSocket>

#include <benchmark/benchmark.h>

namespace ondrila {
namespace {

constexpr qsizetype kFrameBytes = 3200;      // 100 ms of 16 kHz mono 16-bit audio
constexpr qsizetype kDictationBytes = 320000; // 10 s
constexpr int kDictations = 200;

using bench::runEvents;

// The process's resident set in KiB (VmRSS), 0 when it cannot be read.
qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression line(QStringLiteral(R"(^VmRSS:\s+(\d+) kB$)"), QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

// The started server's port, 0 when it did not say it listens.
quint16 startServer(QProcess& server)
{
    const QString path = qEnvironmentVariableIsSet("ONDRILA_BENCH_DEVSERVER")
                             ? qEnvironmentVariable("ONDRILA_BENCH_DEVSERVER")
                             : QStringLiteral(ONDRILA_DEVSERVER_PATH);
    server.start(path, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--recognizer"), QStringLiteral("script"),
                        QStringLiteral("--token"), DevServer::seededToken()});
    if (!runEvents([&] { return server.canReadLine() || server.state() == QProcess::NotRunning; }, 10000))
        return 0;
    static const QRegularExpression listening(QStringLiteral(R"(listening on http://127\.0\.0\.1:(\d+))"));
    return listening.match(QString::fromUtf8(server.readLine())).captured(1).toUShort();
}

// One dictation over the socket, sent as fast as loopback takes it; whether it was answered.
bool dictateOnce(quint16 port, const QByteArray& audio)
{
    QWebSocket socket;
    bool answered = false;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString&) { answered = true; });
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/transcribe/socket?sampleRate=16000&channels=1&language=en").arg(port)));
    request.setRawHeader("Authorization", "Bearer " + DevServer::seededToken().toUtf8());
    socket.open(request);
    if (!runEvents([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000))
        return false;
    for (qsizetype at = 0; at < audio.size(); at += kFrameBytes)
        socket.sendBinaryMessage(audio.mid(at, kFrameBytes));
    socket.sendTextMessage(QStringLiteral(R"({"type":"end"})"));
    const bool done = runEvents([&] { return answered; }, 10000);
    socket.close();
    runEvents([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
    return done;
}

void BM_DevServerResidentMemoryOverDictations(benchmark::State& state)
{
    QProcess server;
    const quint16 port = startServer(server);
    if (port == 0) {
        state.SkipWithError("the development server did not start");
        return;
    }
    QByteArray audio(kDictationBytes, Qt::Uninitialized);
    for (qsizetype at = 0; at < audio.size(); ++at)
        audio[at] = char(at * 31 % 251); // not one repeated byte, which a page could share
    qint64 afterFirst = 0;
    qint64 afterAll = 0;
    for (auto _ : state) {
        for (int dictation = 1; dictation <= kDictations; ++dictation) {
            if (!dictateOnce(port, audio)) {
                state.SkipWithError("a dictation was not answered");
                return;
            }
            if (dictation == 1)
                afterFirst = residentKiB(server.processId());
        }
        afterAll = residentKiB(server.processId());
    }
    server.terminate();
    server.waitForFinished(5000);
    state.counters["rss_after_1_MiB"] = double(afterFirst) / 1024;
    state.counters["rss_after_200_MiB"] = double(afterAll) / 1024;
    state.counters["growth_per_dictation_KiB"] = double(afterAll - afterFirst) / (kDictations - 1);
}

BENCHMARK(BM_DevServerResidentMemoryOverDictations)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

} // namespace
} // namespace ondrila
