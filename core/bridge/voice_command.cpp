#include "core/bridge/voice_command.h"

#include "core/bridge/voice_record_json.h"

namespace ondrila {

VoiceCommand VoiceCommand::fromJson(const JsonReader& reader)
{
    return {reader.requiredInteger(QStringLiteral("seq")), requiredEnum<Kind>(reader, QStringLiteral("kind")),
            requiredEnum<VoiceMode>(reader, QStringLiteral("mode")), requiredRecordDate(reader, QStringLiteral("sentAt"))};
}

std::optional<QJsonObject> VoiceCommand::toJson() const
{
    if (!isEncodable(sentAt))
        return std::nullopt;
    return QJsonObject {{QStringLiteral("seq"), seq},
                        {QStringLiteral("kind"), rawValue(kind)},
                        {QStringLiteral("mode"), rawValue(mode)},
                        {QStringLiteral("sentAt"), sentAt.secondsSince2001}};
}

} // namespace ondrila
