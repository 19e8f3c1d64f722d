#pragma once

#include <QFile>
#include <QString>

#include <utility>

#include <csignal>
#include <sys/types.h>

namespace ondrila::test {

// The test desktop's PulseAudio process, stopped as a busy or hung server would be; it runs again
// at the latest when the object goes. Only for tests that hold the sound server to themselves.
class StoppedSoundServer {
public:
    StoppedSoundServer()
    {
        QFile file(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/pid"));
        if (file.open(QIODevice::ReadOnly))
            m_pid = file.readAll().trimmed().toInt();
        stopped = m_pid > 0 && ::kill(m_pid, SIGSTOP) == 0;
    }
    ~StoppedSoundServer() { resume(); }
    StoppedSoundServer(const StoppedSoundServer&) = delete;
    StoppedSoundServer& operator=(const StoppedSoundServer&) = delete;

    void resume()
    {
        if (std::exchange(stopped, false))
            ::kill(m_pid, SIGCONT);
    }

    bool stopped = false;

private:
    pid_t m_pid = 0;
};

} // namespace ondrila::test
