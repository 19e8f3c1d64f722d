#include "core/api/api_error_body.h"

namespace ondrila {

APIErrorBody::Inner APIErrorBody::Inner::fromJson(const JsonReader& reader)
{
    return {
        .code = reader.requiredString(QStringLiteral("code")),
        .message = reader.requiredString(QStringLiteral("message")),
        .retryAfter = reader.optionalDouble(QStringLiteral("retryAfter")),
    };
}

QJsonObject APIErrorBody::Inner::toJson() const
{
    QJsonObject object{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
    if (retryAfter)
        object.insert(QStringLiteral("retryAfter"), *retryAfter);
    return object;
}

APIErrorBody APIErrorBody::fromJson(const JsonReader& reader)
{
    return {.error = Inner::fromJson(reader.requiredObject(QStringLiteral("error")))};
}

QJsonObject APIErrorBody::toJson() const
{
    return {{QStringLiteral("error"), error.toJson()}};
}

std::optional<APIErrorBody> APIErrorBody::decode(const QByteArray& body)
{
    try {
        return fromJson(JsonReader::fromBytes(body));
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

} // namespace ondrila
