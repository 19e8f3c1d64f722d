#include "core/api/transcribe_config.h"

#include <QJsonArray>

namespace ondrila {

QString purposeName(TranscribeConfig::Purpose purpose)
{
    switch (purpose) {
    case TranscribeConfig::Purpose::dictate:
        return QStringLiteral("dictate");
    case TranscribeConfig::Purpose::instruction:
        return QStringLiteral("instruction");
    }
    return {};
}

QueryItems TranscribeConfig::queryItems() const
{
    return {
        {QStringLiteral("sampleRate"), QString::number(sampleRate)},
        {QStringLiteral("channels"), QString::number(channels)},
        // Empty but not null, so that the item is still sent as "language=".
        {QStringLiteral("language"), languages.isEmpty() ? QStringLiteral("") : languages.join(u',')},
        {QStringLiteral("purpose"), purposeName(purpose)},
        {QStringLiteral("raw"), raw ? QStringLiteral("1") : QStringLiteral("0")},
    };
}

TranscribeConfig TranscribeConfig::fromJson(const JsonReader& reader)
{
    const QString purposeText = reader.requiredString(QStringLiteral("purpose"));
    Purpose purpose = Purpose::dictate;
    if (purposeText == purposeName(Purpose::instruction))
        purpose = Purpose::instruction;
    else if (purposeText != purposeName(Purpose::dictate))
        throw JsonDecodingError(reader.path(QStringLiteral("purpose")),
                                QStringLiteral("unknown value"));
    return {
        .sampleRate = reader.requiredInteger(QStringLiteral("sampleRate")),
        .channels = reader.requiredInteger(QStringLiteral("channels")),
        .languages = reader.requiredStringArray(QStringLiteral("languages")),
        .purpose = purpose,
        .raw = reader.requiredBool(QStringLiteral("raw")),
    };
}

QJsonObject TranscribeConfig::toJson() const
{
    return {
        {QStringLiteral("sampleRate"), sampleRate},
        {QStringLiteral("channels"), channels},
        {QStringLiteral("languages"), QJsonArray::fromStringList(languages)},
        {QStringLiteral("purpose"), purposeName(purpose)},
        {QStringLiteral("raw"), raw},
    };
}

} // namespace ondrila
