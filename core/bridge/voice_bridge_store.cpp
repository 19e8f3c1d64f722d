#include "core/bridge/voice_bridge_store.h"

#include <QJsonDocument>
#include <QLoggingCategory>

namespace ondrila {
namespace {

Q_LOGGING_CATEGORY(lcBridge, "com.ondrila.app.bridge")

} // namespace

VoiceBridgeStore::VoiceBridgeStore(std::shared_ptr<BridgeSuite> defaults, std::shared_ptr<BridgeDoorbells> doorbells)
    : m_defaults(std::move(defaults))
    , m_doorbells(std::move(doorbells))
{
}

void VoiceBridgeStore::send(const VoiceCommand& command)
{
    write(VoiceBridge::commandKey.toString(), command.toJson(), VoiceBridge::commandNotification.toString());
}

void VoiceBridgeStore::publish(const VoiceState& state)
{
    write(VoiceBridge::stateKey.toString(), state.toJson(), VoiceBridge::stateNotification.toString());
}

void VoiceBridgeStore::write(const QString& key, const std::optional<QJsonObject>& record, const QString& notification)
{
    if (!record) {
        qCWarning(lcBridge) << "A record for" << key << "holds a number JSON cannot carry; the old one stays";
    } else if (const BridgeFault fault = m_defaults->write(key, QJsonDocument(*record).toJson(QJsonDocument::Compact));
               fault != BridgeFault::none) {
        qCWarning(lcBridge).noquote() << location(key) << bridgeFaultText(fault);
    }
    // The other side reads again in every case, and finds the previous record when this one failed.
    m_doorbells->ring(notification);
}

VoiceRecordRead<QByteArray> VoiceBridgeStore::readBytes(const QString& key) const
{
    BridgeRead read = m_defaults->read(key);
    if (read.fault == BridgeFault::none)
        return {std::move(read.data), {}};
    if (read.fault == BridgeFault::missing)
        return {std::nullopt, {}};
    return {std::nullopt, bridgeFaultText(read.fault)};
}

} // namespace ondrila
