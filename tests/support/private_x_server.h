#pragma once

#include <QByteArray>
#include <QProcess>
#include <QTest>

namespace ondrila::test {

// An X server of the test's own (Xvfb), for tests that take it away from a program. Xvfb picks a
// free display number itself and writes it to our end of its standard output.
class PrivateXServer {
public:
    // `extraArguments` go to Xvfb as well ("-audit 4" logs every client's connection).
    explicit PrivateXServer(const QStringList& extraArguments = {})
    {
        m_process.start(QStringLiteral("Xvfb"), QStringList {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                                                             QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                                                             QStringLiteral("tcp")}
                                                    + extraArguments);
        (void)QTest::qWaitFor([&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }, 20000);
        const QByteArray number = m_process.readLine().trimmed();
        if (!number.isEmpty() && m_process.state() == QProcess::Running)
            m_name = ":" + number;
    }
    ~PrivateXServer() { kill(); }

    bool isRunning() const { return !m_name.isEmpty() && m_process.state() == QProcess::Running; }
    // The display name, as $DISPLAY takes it.
    QByteArray name() const { return m_name; }
    qint64 pid() const { return m_process.processId(); }
    // What the server has written to its standard error so far.
    QByteArray log()
    {
        m_log += m_process.readAllStandardError();
        return m_log;
    }
    // Why the server is not running, for a failed test's message.
    std::string failure()
    {
        return "Xvfb did not start: " + m_process.errorString().toStdString() + "\n"
            + m_process.readAllStandardError().toStdString();
    }

    // Ends the server at once, as a crash or a log-out would.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
    QByteArray m_name;
    QByteArray m_log;
};

} // namespace ondrila::test
