#include "platform/accessibility/dbus/dbus_accessibility_status.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace ondrila {
namespace {

const QString service = QStringLiteral("org.a11y.Bus");
const QString path = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString enabledProperty = QStringLiteral("IsEnabled");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

DBusAccessibilityStatus::DBusAccessibilityStatus(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

bool DBusAccessibilityStatus::isEnabled() const
{
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("Get"));
    get << statusInterface << enabledProperty;
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, int(callTimeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    return value.typeId() == QMetaType::Bool && value.toBool();
}

bool DBusAccessibilityStatus::enable()
{
    QDBusMessage set = QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("Set"));
    set << statusInterface << enabledProperty << QVariant::fromValue(QDBusVariant(true));
    return m_bus.call(set, QDBus::Block, int(callTimeout.count())).type() == QDBusMessage::ReplyMessage;
}

} // namespace ondrila
