#include "tests/e2e/speakers.h"

#include <QProcess>
#include <QStringList>

namespace ondrila::e2e {

bool speakersMuted()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-sink-mute"), QStringLiteral("@DEFAULT_SINK@")});
    pactl.waitForFinished(5000);
    return pactl.readAllStandardOutput().contains("yes");
}

void unmuteSpeakers()
{
    QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")});
}

} // namespace ondrila::e2e
