#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace ondrila::test {

// An X server of the test's own (Xvfb), for tests that take it away from a program. It takes the
// first free display number from 200 on.
class PrivateXServer {
public:
    PrivateXServer()
    {
        for (int number = 200 + getpid() % 100; number < 400 && !isRunning(); number += 7) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            m_process.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),
                                                     QStringLiteral("0"), QStringLiteral("640x480x24"),
                                                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QTest::qWaitFor([&] { return QFile::exists(socket) || m_process.state() == QProcess::NotRunning; }, 5000)
                && m_process.state() == QProcess::Running)
                m_name = ":" + QByteArray::number(number);
        }
    }
    ~PrivateXServer() { kill(); }

    bool isRunning() const { return !m_name.isEmpty() && m_process.state() == QProcess::Running; }
    // The display name, as $DISPLAY takes it.
    QByteArray name() const { return m_name; }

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
};

} // namespace ondrila::test
