#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace ondrila::e2e {

// The built program as a user runs it, in a home and runtime folder of its own, on the test
// desktop's display, sound server and session bus, with its accessibility tree on the bus as a
// screen reader would have it. Its log (standard error) is collected as it comes.
class OndrilaProgram {
public:
    OndrilaProgram() = default;
    ~OndrilaProgram();
    OndrilaProgram(const OndrilaProgram&) = delete;
    OndrilaProgram& operator=(const OndrilaProgram&) = delete;

    // Starts it and waits until it reports ready; false with the reason in log().
    bool start();
    void stop();

    qint64 pid() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QString log() const { return m_log; }
    // Waits for a line of the log that contains `text`.
    bool waitForLog(const QString& text, int timeoutMs);

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QProcess m_process;
    QString m_log;
};

} // namespace ondrila::e2e
