#include "platform/desktop/logind/logind_idle_inhibitor.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>

#include <unistd.h>

namespace ondrila {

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
    if (m_fd >= 0)
        return true;
    if (!m_bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle") << QStringLiteral("Ondrila") << reason << QStringLiteral("block");
    // A short wait: logind answers at once or not at all.
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::Block, 1000);
    if (!reply.isValid() || !reply.value().isValid())
        return false;
    m_fd = ::dup(reply.value().fileDescriptor()); // the reply's descriptor closes with it
    return m_fd >= 0;
}

void LogindIdleInhibitor::end()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

} // namespace ondrila
