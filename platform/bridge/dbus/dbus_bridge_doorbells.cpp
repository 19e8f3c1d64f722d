#include "platform/bridge/dbus/dbus_bridge_doorbells.h"

#include <QDBusMessage>
#include <QObject>

namespace ondrila {
namespace {

// The interface and member of a doorbell name: the text before and after its last dot.
struct SignalName {
    QString interface;
    QString member;

    explicit SignalName(const QString& name)
        : interface(name.section(u'.', 0, -2))
        , member(name.section(u'.', -1))
    {
    }
};

class DBusBridgeDoorbell final : public QObject, public BridgeDoorbell {
    Q_OBJECT

public:
    DBusBridgeDoorbell(QDBusConnection bus, const QString& name, std::function<void()> handler)
        : m_bus(std::move(bus))
        , m_signal(name)
        , m_handler(std::move(handler))
    {
        m_bus.connect(QString(), DBusBridgeDoorbells::objectPath.toString(), m_signal.interface, m_signal.member, this,
                      SLOT(rang()));
    }

    ~DBusBridgeDoorbell() override
    {
        m_bus.disconnect(QString(), DBusBridgeDoorbells::objectPath.toString(), m_signal.interface, m_signal.member,
                         this, SLOT(rang()));
    }

private Q_SLOTS:
    void rang() { m_handler(); }

private:
    QDBusConnection m_bus;
    SignalName m_signal;
    std::function<void()> m_handler;
};

} // namespace

DBusBridgeDoorbells::DBusBridgeDoorbells(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

void DBusBridgeDoorbells::ring(const QString& name)
{
    const SignalName signal(name);
    m_bus.send(QDBusMessage::createSignal(objectPath.toString(), signal.interface, signal.member));
}

std::unique_ptr<BridgeDoorbell> DBusBridgeDoorbells::listen(const QString& name, std::function<void()> handler)
{
    return std::make_unique<DBusBridgeDoorbell>(m_bus, name, std::move(handler));
}

} // namespace ondrila

#include "dbus_bridge_doorbells.moc"
