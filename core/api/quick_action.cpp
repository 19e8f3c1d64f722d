#include "core/api/quick_action.h"

#include "core/api/resource_json.h"

#include <QJsonArray>

namespace ondrila {

QuickAction QuickAction::fromJson(const JsonReader& reader)
{
    return {
        .id = reader.requiredString(QStringLiteral("id")),
        .label = reader.requiredString(QStringLiteral("label")),
        .symbol = reader.requiredString(QStringLiteral("symbol")),
        .summary = reader.optionalString(QStringLiteral("description")).value_or(QString()),
        .category = defaultedEnum(reader, QStringLiteral("category"), Category::other),
        .isDefault = reader.optionalBool(QStringLiteral("isDefault")).value_or(false),
        .param = optionalEnum<Param>(reader, QStringLiteral("param")),
    };
}

QJsonObject QuickAction::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("label"), label},
        {QStringLiteral("symbol"), symbol},
        {QStringLiteral("description"), summary},
        {QStringLiteral("category"), rawValue(category)},
        {QStringLiteral("isDefault"), isDefault},
    };
    if (param)
        object.insert(QStringLiteral("param"), rawValue(*param));
    return object;
}

ActionsResponse ActionsResponse::fromJson(const JsonReader& reader)
{
    return {.actions = reader.lossyArray(QStringLiteral("actions"), &QuickAction::fromJson)};
}

QJsonObject ActionsResponse::toJson() const
{
    QJsonArray array;
    for (const QuickAction& action : actions)
        array.append(action.toJson());
    return {{QStringLiteral("actions"), array}};
}

ActionsResponse ActionsResponse::fallback()
{
    static const ActionsResponse catalogue =
        decodeResource(QStringLiteral(":/actions-fallback.json"), &ActionsResponse::fromJson)
            .value_or(ActionsResponse{});
    return catalogue;
}

} // namespace ondrila
