#pragma once

#include "core/bridge/voice_bridge.h"
#include "core/bridge/voice_state.h"
#include "platform/bridge/bridge_doorbells.h"
#include "platform/bridge/bridge_suite.h"

#include <memory>
#include <optional>

namespace ondrila {

// A record read from the store, or why there is none: `problem` is empty when the key holds no
// record, and otherwise names the fault (never the record's content).
template<typename Record>
struct VoiceRecordRead {
    std::optional<Record> record;
    QString problem;
};

// The two records of the bridge in the shared suite, each write followed by a ring of its
// doorbell. Both sides call it from the main thread; it keeps nothing of its own, so every load
// reads the suite afresh.
class VoiceBridgeStore {
public:
    VoiceBridgeStore(std::shared_ptr<BridgeSuite> defaults, std::shared_ptr<BridgeDoorbells> doorbells);

    // Writes the record (or, when it cannot be encoded, keeps the old one), then rings.
    void send(const VoiceCommand& command);
    void publish(const VoiceState& state);

    std::optional<VoiceCommand> loadCommand() const { return read<VoiceCommand>(VoiceBridge::commandKey.toString()).record; }
    std::optional<VoiceState> loadState() const { return read<VoiceState>(VoiceBridge::stateKey.toString()).record; }

    // The one reader of both records.
    template<typename Record>
    VoiceRecordRead<Record> read(const QString& key) const;

    // Where a key's record lives, for messages.
    QString location(const QString& key) const { return m_defaults->location(key); }
    BridgeDoorbells& doorbells() const { return *m_doorbells; }

private:
    void write(const QString& key, const std::optional<QJsonObject>& record, const QString& notification);
    VoiceRecordRead<QByteArray> readBytes(const QString& key) const;

    std::shared_ptr<BridgeSuite> m_defaults;
    std::shared_ptr<BridgeDoorbells> m_doorbells;
};

template<typename Record>
VoiceRecordRead<Record> VoiceBridgeStore::read(const QString& key) const
{
    const VoiceRecordRead<QByteArray> bytes = readBytes(key);
    if (!bytes.record)
        return {std::nullopt, bytes.problem};
    try {
        return {Record::fromJson(JsonReader::fromBytes(*bytes.record)), {}};
    } catch (const JsonDecodingError& error) {
        return {std::nullopt, QStringLiteral("is not a valid record (%1)").arg(error.description())};
    }
}

} // namespace ondrila
