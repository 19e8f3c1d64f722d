#include "devserver/kept_sessions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace ondrila {
namespace {

const QString kSessions = QStringLiteral("sessions");
const QString kAccount = QStringLiteral("account");
const QString kRefreshTokenHash = QStringLiteral("refreshTokenHash");
const QString kSpentRefreshTokenHashes = QStringLiteral("spentRefreshTokenHashes");

std::optional<KeptSession> sessionFrom(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue account = object.value(kAccount);
    const QJsonValue hash = object.value(kRefreshTokenHash);
    const QJsonValue spent = object.value(kSpentRefreshTokenHashes);
    if (!account.isString() || !hash.isString() || !spent.isArray())
        return std::nullopt;
    KeptSession session{
        .accountId = account.toString(), .refreshTokenHash = hash.toString(), .spentRefreshTokenHashes = {}};
    for (const QJsonValue& spentHash : spent.toArray()) {
        if (!spentHash.isString())
            return std::nullopt;
        session.spentRefreshTokenHashes.push_back(spentHash.toString());
    }
    return session;
}

std::vector<KeptSession> startEmpty(const QString& path, const QString& why)
{
    qWarning().noquote() << QStringLiteral("The sessions an earlier server kept in %1 %2; none are taken from it.").arg(path, why);
    return {};
}

} // namespace

std::vector<KeptSession> readKeptSessions(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return startEmpty(path, QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return startEmpty(path, QStringLiteral("are not JSON (%1)").arg(error.errorString()));
    const QJsonValue list = document.object().value(kSessions);
    if (!list.isArray())
        return startEmpty(path, QStringLiteral("have no list of sessions"));
    std::vector<KeptSession> sessions;
    for (const QJsonValue& value : list.toArray()) {
        const std::optional<KeptSession> session = sessionFrom(value);
        if (!session)
            return startEmpty(path, QStringLiteral("hold a session without its account or token hashes"));
        sessions.push_back(*session);
    }
    return sessions;
}

} // namespace ondrila
