#include "core/bridge/voice_state.h"

#include "core/bridge/voice_bridge.h"
#include "core/bridge/voice_record_json.h"

namespace ondrila {

bool VoiceState::isReady(AuthTime now) const
{
    return phase != Phase::idle && phase != Phase::failed
        && secondsOld(heartbeat, now) < double(VoiceBridge::heartbeatTimeout.count()) && readyUntil
        && *readyUntil > now;
}

VoiceState VoiceState::fromJson(const JsonReader& reader)
{
    VoiceState state;
    state.seq = reader.requiredInteger(QStringLiteral("seq"));
    state.phase = requiredEnum<Phase>(reader, QStringLiteral("phase"));
    state.mode = requiredEnum<VoiceMode>(reader, QStringLiteral("mode"));
    state.level = float(reader.requiredDouble(QStringLiteral("level")));
    state.heartbeat = requiredRecordDate(reader, QStringLiteral("heartbeat"));
    state.readyUntil = optionalRecordDate(reader, QStringLiteral("readyUntil"));
    if (const std::optional<JsonReader> result = reader.optionalObject(QStringLiteral("result"))) {
        state.result = VoiceResult {result->requiredString(QStringLiteral("text")),
                                    result->requiredInteger(QStringLiteral("words")),
                                    result->requiredInteger(QStringLiteral("audioMs"))};
    }
    state.failure = optionalEnum<VoiceFailure>(reader, QStringLiteral("failure"));
    return state;
}

std::optional<QJsonObject> VoiceState::toJson() const
{
    if (!isEncodable(level) || !isEncodable(heartbeat) || (readyUntil && !isEncodable(*readyUntil)))
        return std::nullopt;
    QJsonObject object {{QStringLiteral("seq"), seq},
                        {QStringLiteral("phase"), rawValue(phase)},
                        {QStringLiteral("mode"), rawValue(mode)},
                        {QStringLiteral("level"), double(level)},
                        {QStringLiteral("heartbeat"), heartbeat.secondsSince2001}};
    if (readyUntil)
        object.insert(QStringLiteral("readyUntil"), readyUntil->secondsSince2001);
    if (result) {
        object.insert(QStringLiteral("result"), QJsonObject {{QStringLiteral("text"), result->text},
                                                             {QStringLiteral("words"), result->words},
                                                             {QStringLiteral("audioMs"), result->audioMs}});
    }
    if (failure)
        object.insert(QStringLiteral("failure"), rawValue(*failure));
    return object;
}

} // namespace ondrila
