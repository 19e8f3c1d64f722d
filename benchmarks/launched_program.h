#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace ondrila::bench {

// A program the benchmarks launch and measure from outside: the moment it was launched, its
// standard output read line by line as it comes, and further launches of the same program (a
// person opening it again while it runs).
class LaunchedProgram {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    LaunchedProgram(QString path, QStringList arguments);
    ~LaunchedProgram() { quit(); }
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    // Launches it; returns the moment just before, or none when it did not start.
    std::optional<TimePoint> start();
    // The next line of its standard output that starts with `prefix`, waiting for it up to the
    // timeout, the event loop running meanwhile.
    std::optional<QByteArray> waitForLine(const QByteArray& prefix, int timeoutMs = 10000);
    // Launches it again without arguments and returns the moment just before; the second launch
    // runs on and is waited for by waitForAgain().
    TimePoint launchAgain();
    bool waitForAgain();
    // Asks it to quit (SIGTERM) and kills it if it has not within a few seconds.
    void quit();

    qint64 pid() const { return m_process.processId(); }
    const QString& path() const { return m_path; }

private:
    QString m_path;
    QStringList m_arguments;
    QProcess m_process;
    QProcess m_again;
};

// A process's resident memory in MB, 0 when it cannot be read.
double residentMb(qint64 pid);

} // namespace ondrila::bench
