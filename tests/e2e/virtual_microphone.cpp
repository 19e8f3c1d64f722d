#include "tests/e2e/virtual_microphone.h"

#include <QProcess>
#include <QTest>

#include <cmath>
#include <numbers>

namespace ondrila::e2e {
namespace {

constexpr int sampleRate = 16000;

void appendSample(QByteArray& pcm, qint16 sample)
{
    pcm.append(char(sample & 0xff));
    pcm.append(char((sample >> 8) & 0xff));
}

} // namespace

QByteArray VirtualMicrophone::tone(double frequencyHz, int toneMs, int leadMs, int tailMs)
{
    const auto samples = [](int ms) { return ms * sampleRate / 1000; };
    QByteArray pcm;
    pcm.reserve(2 * samples(leadMs + toneMs + tailMs));
    for (int i = 0; i < samples(leadMs); ++i)
        appendSample(pcm, 0);
    for (int i = 0; i < samples(toneMs); ++i)
        appendSample(pcm, qint16(16384 * std::sin(2 * std::numbers::pi * frequencyHz * i / sampleRate)));
    for (int i = 0; i < samples(tailMs); ++i)
        appendSample(pcm, 0);
    return pcm;
}

bool VirtualMicrophone::play(const QByteArray& pcm)
{
    QProcess player;
    player.start(QStringLiteral("pacat"),
                 {QStringLiteral("--playback"), QStringLiteral("--device=micsink"), QStringLiteral("--raw"),
                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"), QStringLiteral("--channels=1"),
                  QStringLiteral("--latency-msec=20")});
    if (!player.waitForStarted(5000))
        return false;
    player.write(pcm);
    player.closeWriteChannel();
    // Spin the event loop meanwhile: the test's own servers keep answering.
    const int playMs = int(pcm.size() / 32);
    if (!QTest::qWaitFor([&] { return player.state() == QProcess::NotRunning; }, playMs + 5000))
        return false;
    return player.exitStatus() == QProcess::NormalExit && player.exitCode() == 0;
}

} // namespace ondrila::e2e
