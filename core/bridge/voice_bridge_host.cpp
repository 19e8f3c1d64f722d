#include "core/bridge/voice_bridge_host.h"

namespace ondrila {

VoiceBridgeHost::VoiceBridgeHost(std::shared_ptr<VoiceBridgeStore> store, WallClock now)
    : m_store(std::move(store))
    , m_now(std::move(now))
{
    // The registration ends with the host, so the handler never outlives it.
    m_observer = m_store->doorbells().listen(VoiceBridge::commandNotification.toString(), [this] { commandRang(); });
}

void VoiceBridgeHost::commandRang()
{
    const std::optional<VoiceCommand> command = m_store->loadCommand();
    if (!command || secondsOld(command->sentAt, m_now()) >= double(VoiceBridge::heartbeatTimeout.count()))
        return;
    handle(*command);
}

void VoiceBridgeHost::handle(const VoiceCommand& command)
{
    const std::pair<qint64, VoiceCommand::Kind> key {command.seq, command.kind};
    if (m_lastHandled == key)
        return;
    m_lastHandled = key;
    if (onCommand)
        onCommand(command);
}

} // namespace ondrila
