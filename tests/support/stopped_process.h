#pragma once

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
    pid_t m_pid = 0;
};

} // namespace ondrila::test
