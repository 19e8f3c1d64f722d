#include "tests/e2e/virtual_microphone.h"

#include <QProcess>
#include <QTest>

namespace ondrila::e2e {

bool playIntoMicrophone(const QByteArray& pcm)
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
