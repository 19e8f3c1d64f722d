#include "core/auth/auth_session.h"

#include "core/api/json_decoding.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ondrila {

QByteArray AuthSession::toJson() const
{
    QJsonObject userObject{{QStringLiteral("id"), user.id}};
    if (user.email)
        userObject.insert(QStringLiteral("email"), *user.email);
    const QJsonObject object{
        {QStringLiteral("accessToken"), accessToken},
        {QStringLiteral("refreshToken"), refreshToken},
        {QStringLiteral("expiresAt"), expiresAt.secondsSince2001},
        {QStringLiteral("user"), userObject},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

AuthSession AuthSession::fromJson(const QByteArray& bytes)
{
    const JsonReader reader = JsonReader::fromBytes(bytes);
    const JsonReader user = reader.requiredObject(QStringLiteral("user"));
    return AuthSession{
        .accessToken = reader.requiredString(QStringLiteral("accessToken")),
        .refreshToken = reader.requiredString(QStringLiteral("refreshToken")),
        .expiresAt = {reader.requiredDouble(QStringLiteral("expiresAt"))},
        .user = {.id = user.requiredString(QStringLiteral("id")),
                 .email = user.optionalString(QStringLiteral("email"))},
    };
}

} // namespace ondrila
