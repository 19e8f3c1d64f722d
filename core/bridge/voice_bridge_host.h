#pragma once

#include "core/bridge/voice_bridge_store.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace ondrila {

// The side of the bridge in the program that runs voice sessions: hears the command doorbell,
// hands each new command to its owner once, and writes the owner's states for clients to follow.
// States of a session carry its command's seq; while listening or transcribing the owner renews
// the heartbeat well within VoiceBridge::heartbeatTimeout.
class VoiceBridgeHost {
public:
    explicit VoiceBridgeHost(std::shared_ptr<VoiceBridgeStore> store, WallClock now = &AuthTime::now);
    VoiceBridgeHost(const VoiceBridgeHost&) = delete;
    VoiceBridgeHost& operator=(const VoiceBridgeHost&) = delete;

    // Set by the owner at any time.
    std::function<void(const VoiceCommand&)> onCommand;

    // Drops the command when it has the seq and kind of the last one handed on; otherwise
    // remembers it (also with no onCommand set) and hands it on.
    void handle(const VoiceCommand& command);
    void publish(const VoiceState& state) { m_store->publish(state); }
    std::optional<VoiceState> publishedState() const { return m_store->loadState(); }
    // The next command is handed on whatever it is.
    void forgetLastCommand() { m_lastHandled.reset(); }

    const std::optional<std::pair<qint64, VoiceCommand::Kind>>& lastHandled() const { return m_lastHandled; }

private:
    // On each doorbell: the stored command, when it can be read and was sent under
    // VoiceBridge::heartbeatTimeout ago. An older one was left for a host that is gone; acting on
    // it now would start a session nobody asked for.
    void commandRang();

    std::shared_ptr<VoiceBridgeStore> m_store;
    WallClock m_now;
    std::optional<std::pair<qint64, VoiceCommand::Kind>> m_lastHandled;
    std::unique_ptr<BridgeDoorbell> m_observer;
};

} // namespace ondrila
