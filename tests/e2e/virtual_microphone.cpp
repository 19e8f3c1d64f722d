#include "tests/e2e/virtual_microphone.h"

#include "tests/support/spin_until.h"

#include <QProcess>

namespace ondrila::e2e {

bool playIntoMicrophone(const QByteArray& pcm)
{
    QProcess player;
    // A buffer a busy machine can keep filled: a player that falls behind leaves a gap of silence
    // in the middle of the words.
    player.start(QStringLiteral("pacat"),
                 {QStringLiteral("--playback"), QStringLiteral("--device=micsink"), QStringLiteral("--raw"),
                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"), QStringLiteral("--channels=1"),
                  QStringLiteral("--latency-msec=200")});
    if (!player.waitForStarted(5000))
        return false;
    player.write(pcm);
    player.closeWriteChannel();
    // Spin the event loop meanwhile: the test's own servers keep answering.
    const int playMs = int(pcm.size() / 32);
    if (!test::spinUntil([&] { return player.state() == QProcess::NotRunning; }, playMs + 20000))
        return false;
    return player.exitStatus() == QProcess::NormalExit && player.exitCode() == 0;
}

} // namespace ondrila::e2e
