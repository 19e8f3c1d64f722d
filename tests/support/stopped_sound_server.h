#pragma once

#include "tests/support/stopped_process.h"

#include <QFile>
#include <QString>

namespace ondrila::test {

// The test desktop's PulseAudio process, stopped (see StoppedProcess).
class StoppedSoundServer : public StoppedProcess {
public:
    StoppedSoundServer()
        : StoppedProcess(pid())
    {
    }

private:
    static pid_t pid()
    {
        QFile file(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/pid"));
        return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
    }
};

} // namespace ondrila::test
