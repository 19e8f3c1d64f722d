#include "platform/accessibility/dbus/dbus_accessibility_status.h"

#include <QCoro/QCoroSignal>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>

#include <memory>

namespace ondrila {
namespace {

const QString service = QStringLiteral("org.a11y.Bus");
const QString path = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString enabledProperty = QStringLiteral("IsEnabled");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

bool isTrue(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

// The call got no answer, as against an answer that the launcher isn't there or has no such state.
bool isUnanswered(QDBusError::ErrorType error)
{
    return error == QDBusError::NoReply || error == QDBusError::Timeout || error == QDBusError::TimedOut;
}

} // namespace

DBusAccessibilityStatus::DBusAccessibilityStatus(QDBusConnection bus, std::chrono::milliseconds timeout, QObject* parent)
    : AccessibilityStatus(parent)
    , m_bus(std::move(bus))
    , m_timeout(timeout)
{
    m_bus.connect(service, path, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    update();
}

void DBusAccessibilityStatus::update()
{
    if (m_asking)
        return; // a bus that does not answer gets one call at a time
    m_asking = true;
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("Get"));
    get << statusInterface << enabledProperty;
    auto* answer = new QDBusPendingCallWatcher(m_bus.asyncCall(get, int(m_timeout.count())), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, answer] {
        answer->deleteLater();
        m_asking = false;
        const QDBusPendingReply<QDBusVariant> reply = *answer;
        if (reply.isError() && isUnanswered(reply.error().type()))
            return; // a busy or stalled bus says nothing new
        setEnabled(!reply.isError() && isTrue(reply.value().variant()));
    });
}

QCoro::Task<bool> DBusAccessibilityStatus::enable()
{
    QDBusMessage set = QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("Set"));
    set << statusInterface << enabledProperty << QVariant::fromValue(QDBusVariant(true));
    const QPointer<DBusAccessibilityStatus> self(this);
    const auto answer = std::make_unique<QDBusPendingCallWatcher>(m_bus.asyncCall(set, int(m_timeout.count())));
    if (!answer->isFinished())
        co_await qCoro(answer.get(), &QDBusPendingCallWatcher::finished);
    if (!self)
        co_return false;
    if (!answer->isError())
        self->setEnabled(true);
    co_return self->m_enabled;
}

void DBusAccessibilityStatus::propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface == statusInterface && changed.contains(enabledProperty))
        setEnabled(isTrue(changed.value(enabledProperty)));
}

void DBusAccessibilityStatus::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT changed();
}

} // namespace ondrila
