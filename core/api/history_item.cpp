#include "core/api/history_item.h"

#include "core/api/json_encoding.h"

#include <QJsonArray>

namespace ondrila {

HistoryItem HistoryItem::fromJson(const JsonReader& reader)
{
    return {
        .id = reader.requiredString(QStringLiteral("id")),
        .kind = requiredEnum<ActionKind>(reader, QStringLiteral("kind")),
        .output = reader.requiredString(QStringLiteral("output")),
        .actionName = reader.optionalString(QStringLiteral("actionName")),
        .app = reader.optionalString(QStringLiteral("app")),
        .words = reader.requiredInteger(QStringLiteral("words")),
        .audioMs = reader.requiredInteger(QStringLiteral("audioMs")),
        .createdAt = reader.requiredDate(QStringLiteral("createdAt")),
    };
}

QJsonObject HistoryItem::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("kind"), rawValue(kind)},
        {QStringLiteral("output"), output},
        {QStringLiteral("words"), words},
        {QStringLiteral("audioMs"), audioMs},
        {QStringLiteral("createdAt"), formatInternetDate(createdAt)},
    };
    insertIfSet(object, QStringLiteral("actionName"), actionName);
    insertIfSet(object, QStringLiteral("app"), app);
    return object;
}

HistoryPage HistoryPage::fromJson(const JsonReader& reader)
{
    return {
        .items = reader.lossyArray(QStringLiteral("items"), &HistoryItem::fromJson),
        .nextBefore = reader.optionalString(QStringLiteral("nextBefore")),
    };
}

QJsonObject HistoryPage::toJson() const
{
    QJsonArray array;
    for (const HistoryItem& item : items)
        array.append(item.toJson());
    QJsonObject object{{QStringLiteral("items"), array}};
    insertIfSet(object, QStringLiteral("nextBefore"), nextBefore);
    return object;
}

NewHistoryEntry NewHistoryEntry::fromJson(const JsonReader& reader)
{
    return {
        .kind = requiredEnum<ActionKind>(reader, QStringLiteral("kind")),
        .output = reader.requiredString(QStringLiteral("output")),
        .words = reader.requiredInteger(QStringLiteral("words")),
        .audioMs = reader.requiredInteger(QStringLiteral("audioMs")),
        .actionName = reader.optionalString(QStringLiteral("actionName")),
        .app = reader.optionalString(QStringLiteral("app")),
    };
}

QJsonObject NewHistoryEntry::toJson() const
{
    QJsonObject object{
        {QStringLiteral("kind"), rawValue(kind)},
        {QStringLiteral("output"), output},
        {QStringLiteral("words"), words},
        {QStringLiteral("audioMs"), audioMs},
    };
    insertIfSet(object, QStringLiteral("actionName"), actionName);
    insertIfSet(object, QStringLiteral("app"), app);
    return object;
}

} // namespace ondrila
