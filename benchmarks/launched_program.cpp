#include "benchmarks/launched_program.h"

#include "tests/support/spin_until.h"

#include <QFile>

namespace ondrila::bench {

LaunchedProgram::LaunchedProgram(QString path, QStringList arguments)
    : m_path(std::move(path))
    , m_arguments(std::move(arguments))
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_again.setProcessChannelMode(QProcess::ForwardedChannels);
}

std::optional<LaunchedProgram::TimePoint> LaunchedProgram::start()
{
    const TimePoint at = std::chrono::steady_clock::now();
    m_process.start(m_path, m_arguments);
    if (!m_process.waitForStarted(10000))
        return std::nullopt;
    return at;
}

std::optional<QByteArray> LaunchedProgram::waitForLine(const QByteArray& prefix, int timeoutMs)
{
    std::optional<QByteArray> found;
    test::spinUntil(
        [&] {
            while (!found && m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith(prefix))
                    found = line;
            }
            return found.has_value() || m_process.state() == QProcess::NotRunning;
        },
        timeoutMs);
    return found;
}

LaunchedProgram::TimePoint LaunchedProgram::launchAgain()
{
    const TimePoint at = std::chrono::steady_clock::now();
    m_again.start(m_path, {});
    return at;
}

bool LaunchedProgram::waitForAgain()
{
    // waitForFinished() is false for a process that has already ended.
    const bool ended = m_again.state() == QProcess::NotRunning || m_again.waitForFinished(10000);
    return ended && m_again.exitStatus() == QProcess::NormalExit && m_again.exitCode() == 0;
}

void LaunchedProgram::quit()
{
    for (QProcess* process : {&m_again, &m_process}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

} // namespace ondrila::bench
