#include "core/api/edit_request.h"

#include "core/api/json_encoding.h"

namespace ondrila {

EditRequest::Params EditRequest::Params::fromJson(const JsonReader& reader)
{
    return {.targetLanguage = reader.optionalString(QStringLiteral("targetLanguage"))};
}

QJsonObject EditRequest::Params::toJson() const
{
    QJsonObject object;
    insertIfSet(object, QStringLiteral("targetLanguage"), targetLanguage);
    return object;
}

EditRequest EditRequest::builtIn(QString action, QString text, std::optional<Params> params,
                                 std::optional<QString> locale, std::optional<QString> app)
{
    return {.text = std::move(text),
            .action = std::move(action),
            .actionId = std::nullopt,
            .params = std::move(params),
            .instruction = std::nullopt,
            .locale = std::move(locale),
            .app = std::move(app)};
}

EditRequest EditRequest::userAction(QString actionId, QString text, std::optional<QString> locale,
                                    std::optional<QString> app)
{
    return {.text = std::move(text),
            .action = std::nullopt,
            .actionId = std::move(actionId),
            .params = std::nullopt,
            .instruction = std::nullopt,
            .locale = std::move(locale),
            .app = std::move(app)};
}

EditRequest EditRequest::freeInstruction(QString instruction, QString text,
                                         std::optional<QString> locale, std::optional<QString> app)
{
    return {.text = std::move(text),
            .action = std::nullopt,
            .actionId = std::nullopt,
            .params = std::nullopt,
            .instruction = std::move(instruction),
            .locale = std::move(locale),
            .app = std::move(app)};
}

EditRequest EditRequest::fromJson(const JsonReader& reader)
{
    std::optional<Params> params;
    if (const auto object = reader.optionalObject(QStringLiteral("params")))
        params = Params::fromJson(*object);
    return {
        .text = reader.requiredString(QStringLiteral("text")),
        .action = reader.optionalString(QStringLiteral("action")),
        .actionId = reader.optionalString(QStringLiteral("actionId")),
        .params = std::move(params),
        .instruction = reader.optionalString(QStringLiteral("instruction")),
        .locale = reader.optionalString(QStringLiteral("locale")),
        .app = reader.optionalString(QStringLiteral("app")),
    };
}

QJsonObject EditRequest::toJson() const
{
    QJsonObject object{{QStringLiteral("text"), text}};
    insertIfSet(object, QStringLiteral("action"), action);
    insertIfSet(object, QStringLiteral("actionId"), actionId);
    if (params)
        object.insert(QStringLiteral("params"), params->toJson());
    insertIfSet(object, QStringLiteral("instruction"), instruction);
    insertIfSet(object, QStringLiteral("locale"), locale);
    insertIfSet(object, QStringLiteral("app"), app);
    return object;
}

EditResponse EditResponse::fromJson(const JsonReader& reader)
{
    return {.text = reader.requiredString(QStringLiteral("text"))};
}

QJsonObject EditResponse::toJson() const
{
    return {{QStringLiteral("text"), text}};
}

} // namespace ondrila
