#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace ondrila::test {

// A D-Bus session bus of the test's own, so that no real service on the session bus can answer;
// the address is empty when dbus-daemon could not start.
class PrivateBus {
public:
    // Whether the bus starts the desktop's services (a keyring daemon, …) when they are called.
    enum class Activation { standard, none };

    explicit PrivateBus(Activation activation = Activation::standard)
    {
        QStringList arguments {QStringLiteral("--nofork"), QStringLiteral("--print-address")};
        if (activation == Activation::standard) {
            arguments.prepend(QStringLiteral("--session"));
        } else {
            const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
            QFile file(config);
            if (!file.open(QIODevice::WriteOnly))
                return;
            file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                                      "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                      "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                           .arg(m_folder.path())
                           .toUtf8());
            file.close();
            arguments.prepend(QStringLiteral("--config-file=") + config);
        }
        m_daemon.start(QStringLiteral("dbus-daemon"), arguments);
        if (m_daemon.waitForReadyRead(5000))
            address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    qint64 pid() const { return m_daemon.processId(); }

    QString address;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

} // namespace ondrila::test
