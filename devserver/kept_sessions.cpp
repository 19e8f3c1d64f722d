#include "devserver/kept_sessions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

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

QJsonObject jsonOf(const KeptSession& session)
{
    QJsonArray spent;
    for (const QString& hash : session.spentRefreshTokenHashes)
        spent.append(hash);
    return {{kAccount, session.accountId},
            {kRefreshTokenHash, session.refreshTokenHash},
            {kSpentRefreshTokenHashes, spent}};
}

std::vector<KeptSession> startEmpty(const QString& path, const QString& why)
{
    qWarning().noquote() << QStringLiteral("The kept sessions in %1 %2; starting with none.").arg(path, why);
    return {};
}

// Creates the folder itself owner-only; its parents as the user's defaults make them.
bool makeFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    return QDir().mkpath(info.absolutePath())
        && QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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

bool writeKeptSessions(const QString& path, const std::vector<KeptSession>& sessions)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!makeFolder(folder)) {
        qWarning().noquote() << QStringLiteral("Cannot keep the sessions in %1: its folder cannot be made.").arg(path);
        return false;
    }
    QJsonArray list;
    for (const KeptSession& session : sessions)
        list.append(jsonOf(session));
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(QJsonDocument(QJsonObject{{kSessions, list}}).toJson()) >= 0 && file.commit();
    if (!written)
        qWarning().noquote() << QStringLiteral("Cannot keep the sessions in %1: %2.").arg(path, file.errorString());
    return written;
}

} // namespace ondrila
