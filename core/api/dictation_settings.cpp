#include "core/api/dictation_settings.h"

#include "core/api/json_encoding.h"

#include <QJsonArray>

namespace ondrila {

DictationSettings DictationSettings::fromJson(const JsonReader& reader)
{
    return {
        .vocabulary = reader.requiredStringArray(QStringLiteral("vocabulary")),
        .style = reader.requiredString(QStringLiteral("style")),
        .customInstruction = reader.optionalString(QStringLiteral("customInstruction")),
    };
}

QJsonObject DictationSettings::toJson() const
{
    QJsonObject object{
        {QStringLiteral("vocabulary"), QJsonArray::fromStringList(vocabulary)},
        {QStringLiteral("style"), style},
    };
    insertIfSet(object, QStringLiteral("customInstruction"), customInstruction);
    return object;
}

DictationStyle DictationStyle::fromJson(const JsonReader& reader)
{
    return {
        .id = reader.requiredString(QStringLiteral("id")),
        .name = reader.requiredString(QStringLiteral("name")),
        .description = reader.requiredString(QStringLiteral("description")),
        .example = reader.optionalString(QStringLiteral("example")),
    };
}

QJsonObject DictationStyle::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("description"), description},
    };
    insertIfSet(object, QStringLiteral("example"), example);
    return object;
}

DictationPreferences DictationPreferences::fromJson(const JsonReader& reader)
{
    return {
        .settings = DictationSettings::fromJson(reader.requiredObject(QStringLiteral("settings"))),
        .styles = reader.lossyArray(QStringLiteral("styles"), &DictationStyle::fromJson),
        .exampleSaid = reader.optionalString(QStringLiteral("exampleSaid")).value_or(QString()),
    };
}

QJsonObject DictationPreferences::toJson() const
{
    QJsonArray array;
    for (const DictationStyle& style : styles)
        array.append(style.toJson());
    return {
        {QStringLiteral("settings"), settings.toJson()},
        {QStringLiteral("styles"), array},
        {QStringLiteral("exampleSaid"), exampleSaid},
    };
}

QJsonObject DictationPatch::toJson() const
{
    QJsonObject object;
    if (vocabulary)
        object.insert(QStringLiteral("vocabulary"), QJsonArray::fromStringList(*vocabulary));
    insertIfSet(object, QStringLiteral("style"), style);
    if (clearCustomInstruction)
        object.insert(QStringLiteral("customInstruction"), QJsonValue::Null);
    else
        insertIfSet(object, QStringLiteral("customInstruction"), customInstruction);
    return object;
}

} // namespace ondrila
