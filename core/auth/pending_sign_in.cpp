#include "core/auth/pending_sign_in.h"

#include "core/api/json_decoding.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ondrila {

QByteArray PendingSignIn::toJson() const
{
    const QJsonObject object{
        {QStringLiteral("provider"), provider},
        {QStringLiteral("codeVerifier"), codeVerifier},
        {QStringLiteral("state"), state},
        {QStringLiteral("createdAt"), createdAt.secondsSince2001},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

PendingSignIn PendingSignIn::fromJson(const QByteArray& bytes)
{
    const JsonReader reader = JsonReader::fromBytes(bytes);
    return PendingSignIn{
        .provider = reader.requiredString(QStringLiteral("provider")),
        .codeVerifier = reader.requiredString(QStringLiteral("codeVerifier")),
        .state = reader.requiredString(QStringLiteral("state")),
        .createdAt = {reader.requiredDouble(QStringLiteral("createdAt"))},
    };
}

} // namespace ondrila
