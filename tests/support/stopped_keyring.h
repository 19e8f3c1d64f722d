#pragma once

#include "tests/support/stopped_process.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace ondrila::test {

// The process of the session's Secret Service (the test desktop's gnome-keyring-daemon), stopped
// (see StoppedProcess).
class StoppedKeyring : public StoppedProcess {
public:
    StoppedKeyring()
        : StoppedProcess(pid())
    {
    }

private:
    static pid_t pid()
    {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        if (!bus)
            return 0;
        const QDBusReply<uint> owner = bus->servicePid(QStringLiteral("org.freedesktop.secrets"));
        return owner.isValid() ? pid_t(owner.value()) : 0;
    }
};

} // namespace ondrila::test
