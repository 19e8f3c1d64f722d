#pragma once

#include "tests/support/gtk_theme.h"
#include "tests/support/spin_until.h"

#include <QProcess>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

namespace ondrila::test {

// The text-field program (or its GTK counterpart) in a process of its own, driven through its
// command lines. Waits spin
// the event loop, so that the program can ask this process for the clipboard meanwhile.
class FieldApp {
public:
    FieldApp() = default;
    FieldApp(const FieldApp&) = delete;
    FieldApp& operator=(const FieldApp&) = delete;
    ~FieldApp() { quit(); }

    // Ends the program as its user would, and waits until it has.
    void quit()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(pid()), SIGCONT);
        m_process.write("quit\n");
        if (!m_process.waitForFinished(2000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    bool start(const QStringList& arguments = {}, const QString& program = QStringLiteral(ONDRILA_TEXT_FIELD_APP_PATH))
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
        // A toolkit that registers with the accessibility bus can take long to start on a busy machine.
        if (!m_process.waitForStarted(5000) || readLine(15000) != QStringLiteral("ready"))
            return false;
        const QProcessEnvironment environment = m_process.processEnvironment().isEmpty()
                                                    ? QProcessEnvironment::systemEnvironment()
                                                    : m_process.processEnvironment();
        if (expectsGtkTheme(environment) && !loadsGtk(pid())) {
            ADD_FAILURE() << "the program runs without GTK's theme";
            return false;
        }
        return true;
    }

    qint64 pid() const { return m_process.processId(); }
    // Set before start(): the program's own environment.
    void setEnvironment(const QProcessEnvironment& environment) { m_process.setProcessEnvironment(environment); }

    // One command and its answer ("ok" or the value asked for).
    QString command(const QString& line)
    {
        m_process.write((line + u'\n').toUtf8());
        return readLine();
    }

    QString text(const QString& field) { return command(QStringLiteral("text ") + field); }

private:
    QString readLine(int timeoutMs = 5000)
    {
        if (!spinUntil([&] { return m_process.canReadLine(); }, timeoutMs))
            return QStringLiteral("(no answer)");
        return QString::fromUtf8(m_process.readLine()).chopped(1);
    }

    QProcess m_process;
};

} // namespace ondrila::test
