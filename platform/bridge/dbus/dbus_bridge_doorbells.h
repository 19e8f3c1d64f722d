#pragma once

#include "platform/bridge/bridge_doorbells.h"

#include <QDBusConnection>

namespace ondrila {

// Doorbells as argument-less signals on the session bus, all on the object path
// "/com/ondrila/app/voice": the name "com.ondrila.app.voice.command" is the member "command" of
// the interface "com.ondrila.app.voice". Listeners hear every sender.
class DBusBridgeDoorbells final : public BridgeDoorbells {
public:
    static constexpr QStringView objectPath = u"/com/ondrila/app/voice";

    explicit DBusBridgeDoorbells(QDBusConnection bus = QDBusConnection::sessionBus());

    // Without a bus nothing rings and nothing is heard.
    bool isConnected() const { return m_bus.isConnected(); }

    void ring(const QString& name) override;
    std::unique_ptr<BridgeDoorbell> listen(const QString& name, std::function<void()> handler) override;

private:
    QDBusConnection m_bus;
};

} // namespace ondrila
