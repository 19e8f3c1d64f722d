#include "core/api/handoff_redeem.h"

#include "core/api/json_encoding.h"

namespace ondrila {

HandoffRedeemRequest HandoffRedeemRequest::fromJson(const JsonReader& reader)
{
    return {
        .code = reader.requiredString(QStringLiteral("code")),
        .verifier = reader.requiredString(QStringLiteral("verifier")),
    };
}

QJsonObject HandoffRedeemRequest::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("verifier"), verifier}};
}

HandoffRedeemResponse::User HandoffRedeemResponse::User::fromJson(const JsonReader& reader)
{
    return {
        .id = reader.requiredString(QStringLiteral("id")),
        .email = reader.optionalString(QStringLiteral("email")),
    };
}

QJsonObject HandoffRedeemResponse::User::toJson() const
{
    QJsonObject object{{QStringLiteral("id"), id}};
    insertIfSet(object, QStringLiteral("email"), email);
    return object;
}

HandoffRedeemResponse HandoffRedeemResponse::fromJson(const JsonReader& reader)
{
    return {
        .accessToken = reader.requiredString(QStringLiteral("accessToken")),
        .refreshToken = reader.requiredString(QStringLiteral("refreshToken")),
        .expiresIn = reader.requiredDouble(QStringLiteral("expiresIn")),
        .user = User::fromJson(reader.requiredObject(QStringLiteral("user"))),
    };
}

QJsonObject HandoffRedeemResponse::toJson() const
{
    return {
        {QStringLiteral("accessToken"), accessToken},
        {QStringLiteral("refreshToken"), refreshToken},
        {QStringLiteral("expiresIn"), expiresIn},
        {QStringLiteral("user"), user.toJson()},
    };
}

} // namespace ondrila
