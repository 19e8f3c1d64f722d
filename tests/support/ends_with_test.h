#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace ondrila::test {

// Has a process the test starts killed when the test's process ends, however it ends (a crash, a
// time-out's kill): its destructors then never run. Set before the start, from the thread that
// outlives the process.
inline void endWithTest(QProcess& process)
{
    process.setChildProcessModifier([parent = ::getpid()] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) // the test ended before the line above
            ::_exit(1);
    });
}

} // namespace ondrila::test
