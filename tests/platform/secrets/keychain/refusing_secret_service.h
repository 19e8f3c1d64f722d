#pragma once

#include "tests/support/private_bus.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>

#include <atomic>

namespace ondrila::test {

// The Secret Service of a keyring on another bus, offered under its name on a bus of its own:
// every call goes on to the keyring and its answer comes back, but the one write (CreateItem) the
// test asks it to refuse gets an error instead. The owner of the name never changes.
class RefusingSecretService : public QDBusVirtualObject {
public:
    static inline const QString name = QStringLiteral("org.freedesktop.secrets");

    // `keyringAddress` is the bus of the keyring that answers.
    explicit RefusingSecretService(const QString& keyringAddress)
        : m_keyring(QDBusConnection::connectToBus(keyringAddress, QStringLiteral("refusing secrets: keyring")))
        , m_front(QDBusConnection::connectToBus(m_bus.address, QStringLiteral("refusing secrets: front")))
    {
        m_offered = m_keyring.isConnected() && m_front.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath)
                    && m_front.registerService(name);
    }
    ~RefusingSecretService() override
    {
        m_front.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(QStringLiteral("refusing secrets: front"));
        QDBusConnection::disconnectFromBus(QStringLiteral("refusing secrets: keyring"));
    }

    // Whether the service is on its bus; the bus's address is where clients find it.
    bool isOffered() const { return m_offered; }
    QString address() const { return m_bus.address; }

    // The `number`th write it is asked for (counted from 1) is refused.
    void refuseWrite(int number) { m_refusedWrite = number; }
    int writes() const { return m_writes; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("CreateItem") && ++m_writes == m_refusedWrite) {
            connection.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("refused by the test")));
            return true;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(name, message.path(), message.interface(), message.member());
        call.setArguments(message.arguments());
        auto* answer = new QDBusPendingCallWatcher(m_keyring.asyncCall(call));
        QObject::connect(answer, &QDBusPendingCallWatcher::finished, [connection, message, answer] {
            const QDBusMessage reply = answer->reply();
            connection.send(reply.type() == QDBusMessage::ErrorMessage
                                ? message.createErrorReply(reply.errorName(), reply.errorMessage())
                                : message.createReply(reply.arguments()));
            answer->deleteLater();
        });
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    PrivateBus m_bus {PrivateBus::Activation::none};
    QDBusConnection m_keyring;
    QDBusConnection m_front;
    bool m_offered = false;
    std::atomic<int> m_refusedWrite = 0;
    std::atomic<int> m_writes = 0;
};

} // namespace ondrila::test
