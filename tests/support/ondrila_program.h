#pragma once

#include "tests/support/gtk_theme.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace ondrila::test {

// The built program as a user runs it, in a home and runtime folder of its own, on the test
// desktop's display, sound server and session bus, with its accessibility tree on the bus as a
// screen reader would have it (unless told otherwise). Its log (standard error) is collected as it
// comes. Waits spin the event loop, so servers of the test process keep answering meanwhile.
class OndrilaProgram {
public:
    static constexpr int timeoutMs = 15000;

    OndrilaProgram() = default;
    OndrilaProgram(const OndrilaProgram&) = delete;
    OndrilaProgram& operator=(const OndrilaProgram&) = delete;
    ~OndrilaProgram() { stop(); }

    // Starts it (with any further launch arguments) and waits until it reports ready; false with
    // the reason in log().
    bool start(const QStringList& arguments = {})
    {
        if (!m_home.isValid() || !m_runtime.isValid()) {
            m_log = QStringLiteral("no temporary folders");
            return false;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The sound server lives in the desktop's runtime folder; the program gets a runtime folder
        // of its own (single-instance socket, 0700 as a QTemporaryDir is) and is pointed at it.
        const QString desktopRuntime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
        if (!environment.contains(QStringLiteral("PULSE_SERVER")) && !desktopRuntime.isEmpty())
            environment.insert(QStringLiteral("PULSE_SERVER"),
                               QStringLiteral("unix:") + desktopRuntime + QStringLiteral("/pulse/native"));
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (accessibilityAlwaysOn)
            environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        else
            environment.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        environment.insert(extraEnvironment);
        m_process.setProcessEnvironment(environment);
        QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { readLog(); });
        m_process.start(QStringLiteral(ONDRILA_APP_PATH), QStringList {QStringLiteral("--report-ready")} + arguments);
        if (!m_process.waitForStarted(timeoutMs)
            || !QTest::qWaitFor([&] { return m_process.canReadLine(); }, timeoutMs)) {
            m_log += QStringLiteral("\n(the program did not report ready)");
            return false;
        }
        if (!m_process.readLine().startsWith("ready "))
            return false;
        if (expectsGtkTheme(environment) && !loadsGtk(pid())) {
            m_log += QStringLiteral("\n(the program runs without GTK's theme)");
            return false;
        }
        return true;
    }

    // Asks it to quit (SIGTERM) and kills it if it does not.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!waitForExit())
            m_process.kill();
        m_process.waitForFinished(timeoutMs);
    }

    // Waits for it to end, with its whole log read; false if it is still running.
    bool waitForExit()
    {
        const bool ended = QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
        readLog();
        return ended;
    }

    // Launches the program a second time, as a user would while it runs, and waits until that
    // launch has handed over to the running one and ended; false if it did not end cleanly.
    bool launchAgain()
    {
        QProcess again;
        again.setProcessEnvironment(m_process.processEnvironment());
        again.start(QStringLiteral(ONDRILA_APP_PATH));
        const bool ended = again.waitForStarted(timeoutMs)
            && QTest::qWaitFor([&] { return again.state() == QProcess::NotRunning; }, timeoutMs);
        if (!ended)
            again.kill();
        return ended && again.exitStatus() == QProcess::NormalExit && again.exitCode() == 0;
    }

    // Further variables of the program's environment (and so of what it starts), set before start().
    QProcessEnvironment extraEnvironment;
    // Set before start(): false leaves the program's accessibility tree to the desktop's
    // accessibility switch, as for a user without a screen reader.
    bool accessibilityAlwaysOn = true;

    // The program's XDG_CONFIG_HOME and XDG_DATA_HOME.
    QString configHome() const { return m_home.filePath(QStringLiteral(".config")); }
    QString dataHome() const { return m_home.filePath(QStringLiteral(".local/share")); }

    // The user's settings file the program reads at start.
    QString settingsPath() const { return m_home.filePath(QStringLiteral(".config/Ondrila/Ondrila.json")); }

    qint64 pid() const { return m_process.processId(); }
    const QProcess& process() const { return m_process; }
    QString log() const { return m_log; }

private:
    void readLog() { m_log += QString::fromUtf8(m_process.readAllStandardError()); }

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QProcess m_process;
    QString m_log;
};

} // namespace ondrila::test
