#include "platform/desktop/logind/logind_idle_inhibitor.h"

#include "core/logging/log_categories.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

#include <unistd.h>

#include <utility>

namespace ondrila {

// One Inhibit call: its descriptor once logind has answered, until the inhibition ends.
struct LogindIdleInhibitor::Lock {
    bool wanted = true;
    int fd = -1;

    ~Lock()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

LogindIdleInhibitor::LogindIdleInhibitor(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

LogindIdleInhibitor::~LogindIdleInhibitor()
{
    end();
}

bool LogindIdleInhibitor::begin(const QString& reason)
{
    if (m_lock)
        return true;
    if (!m_bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle") << QStringLiteral("Ondrila") << reason << QStringLiteral("block");
    auto lock = std::make_shared<Lock>();
    m_lock = lock;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [lock, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        if (reply.isError()) {
            qCInfo(lcSession, "logind did not take the idle inhibition: %s", qPrintable(reply.error().message()));
            return;
        }
        if (lock->wanted && reply.value().isValid())
            lock->fd = ::dup(reply.value().fileDescriptor()); // the reply's descriptor closes with it
    });
    return true;
}

void LogindIdleInhibitor::end()
{
    if (!m_lock)
        return;
    m_lock->wanted = false;
    if (m_lock->fd >= 0)
        ::close(std::exchange(m_lock->fd, -1));
    m_lock.reset();
}

} // namespace ondrila
