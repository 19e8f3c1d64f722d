#include "core/api/user_action.h"

#include "core/api/json_encoding.h"

#include <QJsonArray>

namespace ondrila {

UserAction UserAction::fromJson(const JsonReader& reader)
{
    return {
        .id = reader.requiredString(QStringLiteral("id")),
        .builtinId = reader.optionalString(QStringLiteral("builtinId")),
        .label = reader.requiredString(QStringLiteral("label")),
        .symbol = reader.requiredString(QStringLiteral("symbol")),
        .param = optionalEnum<QuickAction::Param>(reader, QStringLiteral("param")),
        .instruction = reader.optionalString(QStringLiteral("instruction")),
        .enabled = reader.optionalBool(QStringLiteral("enabled")).value_or(true),
    };
}

QJsonObject UserAction::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("label"), label},
        {QStringLiteral("symbol"), symbol},
        {QStringLiteral("enabled"), enabled},
    };
    insertIfSet(object, QStringLiteral("builtinId"), builtinId);
    if (param)
        object.insert(QStringLiteral("param"), rawValue(*param));
    insertIfSet(object, QStringLiteral("instruction"), instruction);
    return object;
}

UserActionsResponse UserActionsResponse::fromJson(const JsonReader& reader)
{
    return {.actions = reader.lossyArray(QStringLiteral("actions"), &UserAction::fromJson)};
}

QJsonObject UserActionsResponse::toJson() const
{
    QJsonArray array;
    for (const UserAction& action : actions)
        array.append(action.toJson());
    return {{QStringLiteral("actions"), array}};
}

NewUserAction::NewUserAction(std::variant<BuiltIn, Custom> value)
    : value_(std::move(value))
{
}

NewUserAction NewUserAction::builtIn(QString id)
{
    return NewUserAction(BuiltIn{.id = std::move(id)});
}

NewUserAction NewUserAction::custom(QString name, QString instruction, std::optional<QString> symbol)
{
    return NewUserAction(Custom{.name = std::move(name),
                                .instruction = std::move(instruction),
                                .symbol = std::move(symbol)});
}

QJsonObject NewUserAction::toJson() const
{
    if (const auto* builtIn = std::get_if<BuiltIn>(&value_))
        return {{QStringLiteral("builtinId"), builtIn->id}};
    const Custom& custom = std::get<Custom>(value_);
    QJsonObject object{{QStringLiteral("name"), custom.name},
                       {QStringLiteral("instruction"), custom.instruction}};
    insertIfSet(object, QStringLiteral("symbol"), custom.symbol);
    return object;
}

UserActionPatch UserActionPatch::fromJson(const JsonReader& reader)
{
    return {
        .name = reader.optionalString(QStringLiteral("name")),
        .instruction = reader.optionalString(QStringLiteral("instruction")),
        .symbol = reader.optionalString(QStringLiteral("symbol")),
        .enabled = reader.optionalBool(QStringLiteral("enabled")),
    };
}

QJsonObject UserActionPatch::toJson() const
{
    QJsonObject object;
    insertIfSet(object, QStringLiteral("name"), name);
    insertIfSet(object, QStringLiteral("instruction"), instruction);
    insertIfSet(object, QStringLiteral("symbol"), symbol);
    insertIfSet(object, QStringLiteral("enabled"), enabled);
    return object;
}

ReorderUserActionsRequest ReorderUserActionsRequest::fromJson(const JsonReader& reader)
{
    return {.ids = reader.requiredStringArray(QStringLiteral("ids"))};
}

QJsonObject ReorderUserActionsRequest::toJson() const
{
    return {{QStringLiteral("ids"), QJsonArray::fromStringList(ids)}};
}

} // namespace ondrila
