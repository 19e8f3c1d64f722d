#pragma once

#include <QFile>
#include <QThread>

#include <utility>

#include <csignal>
#include <sys/types.h>

namespace ondrila::test {

// A service of the test desktop, stopped as a busy or hung one would be; it runs again at the
// latest when the object goes. Only for tests that hold the service to themselves.
class StoppedProcess {
public:
    explicit StoppedProcess(pid_t pid)
        : stopped(pid > 0 && ::kill(pid, SIGSTOP) == 0)
        , m_pid(pid)
    {
        // The signal takes effect a moment later on a loaded machine: wait until it has.
        for (int tries = 0; stopped && !isStopped() && tries < 200; ++tries)
            QThread::msleep(10);
    }
    ~StoppedProcess() { resume(); }
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;

    void resume()
    {
        if (std::exchange(stopped, false))
            ::kill(m_pid, SIGCONT);
    }

    bool stopped = false;

private:
    bool isStopped() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) state …": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(") ");
        return end >= 0 && end + 2 < line.size() && line.at(end + 2) == 'T';
    }

    pid_t m_pid = 0;
};

} // namespace ondrila::test
