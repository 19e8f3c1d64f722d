#pragma once

#include "tests/support/private_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace ondrila::test {

// A session bus of the test's own and, once started, an unlocked gnome-keyring-daemon on it that
// keeps its files in a folder of its own; child processes of the test reach both through
// environment().
class PrivateKeyring {
public:
    PrivateKeyring()
    {
        QFile(m_home.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~PrivateKeyring()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_daemon.processId()), SIGCONT); // a test may have left it stopped
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
        QDBusConnection::disconnectFromBus(connectionName);
    }

    QString address() const { return m_bus.address; }
    qint64 pid() const { return m_daemon.processId(); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address);
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
        return environment;
    }

    // Starts the daemon and waits until it holds org.freedesktop.secrets on the bus.
    bool start()
    {
        m_daemon.setProcessEnvironment(environment());
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start(QStringLiteral("gnome-keyring-daemon"),
                       {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        if (!m_daemon.waitForStarted(5000))
            return false;
        m_daemon.write("ondrila-test");
        m_daemon.closeWriteChannel();
        QDBusConnection bus = QDBusConnection::connectToBus(m_bus.address, connectionName);
        return QTest::qWaitFor([&] { return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value(); },
                               20000);
    }

    // Runs the test executable again as a child on this bus (or on the bus at `busAddress`), with
    // only the tests `filter` names and `marker` set in its environment; gives its exit code and
    // output.
    std::pair<int, QByteArray> runChild(const QString& filter, const QString& marker, const QString& value = QStringLiteral("1"),
                                        const std::function<void(QProcess&)>& whileRunning = {},
                                        const QString& busAddress = {})
    {
        QProcess child;
        QProcessEnvironment environment = this->environment();
        environment.insert(marker, value);
        if (!busAddress.isEmpty())
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
        if (whileRunning)
            whileRunning(child);
        (void)QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 120000);
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(5000);
            return {-1, child.readAll()};
        }
        return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, child.readAll()};
    }

private:
    static inline const QString connectionName = QStringLiteral("private keyring watch");
    PrivateBus m_bus {PrivateBus::Activation::none}; // the test starts the daemon, nothing else does
    QTemporaryDir m_home;
    QProcess m_daemon;
};

} // namespace ondrila::test
