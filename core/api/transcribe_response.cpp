#include "core/api/transcribe_response.h"

namespace ondrila {

TranscribeResponse TranscribeResponse::fromJson(const JsonReader& reader)
{
    return {
        .text = reader.requiredString(QStringLiteral("text")),
        .cleanText = reader.optionalString(QStringLiteral("cleanText")),
        .words = reader.optionalInteger(QStringLiteral("words")).value_or(0),
        .audioMs = reader.optionalInteger(QStringLiteral("audioMs")).value_or(0),
        .confidence = reader.optionalDouble(QStringLiteral("confidence")).value_or(0.0),
    };
}

QJsonObject TranscribeResponse::toJson() const
{
    QJsonObject object{
        {QStringLiteral("text"), text},
        {QStringLiteral("words"), words},
        {QStringLiteral("audioMs"), audioMs},
        {QStringLiteral("confidence"), confidence},
    };
    if (cleanText)
        object.insert(QStringLiteral("cleanText"), *cleanText);
    return object;
}

} // namespace ondrila
