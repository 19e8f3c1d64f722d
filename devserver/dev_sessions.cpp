#include "devserver/dev_sessions.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace ondrila {
namespace {

// 32 random bytes as unpadded base64url.
QString randomToken()
{
    std::array<quint32, 8> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof words);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString s256(const QString& verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

QString DevSessions::issueCode(const QString& accountId, const QString& challenge)
{
    const QString code = randomToken();
    codes_.insert(code, Code{accountId, challenge, QDeadlineTimer(codeLifetime)});
    return code;
}

std::optional<DevSessions::Grant> DevSessions::redeem(const QString& code, const QString& verifier)
{
    const std::optional<Code> found = codes_.contains(code) ? std::optional<Code>(codes_.take(code)) : std::nullopt;
    if (!found || found->deadline.hasExpired() || s256(verifier) != found->challenge)
        return std::nullopt;
    return startSession(found->accountId);
}

std::optional<DevSessions::Grant> DevSessions::refresh(const QString& refreshToken, RefreshRefusal& refusal)
{
    for (Session& session : sessions_) {
        if (session.ended)
            continue;
        if (session.refreshToken == refreshToken) {
            session.spentRefreshTokens.push_back(session.refreshToken);
            session.refreshToken = randomToken();
            session.accessToken = randomToken();
            session.accessDeadline = QDeadlineTimer(accessTokenLifetime);
            return grantOf(session);
        }
        if (std::find(session.spentRefreshTokens.begin(), session.spentRefreshTokens.end(), refreshToken)
            != session.spentRefreshTokens.end()) {
            session.ended = true;
            refusal = RefreshRefusal::alreadyUsed;
            return std::nullopt;
        }
    }
    refusal = RefreshRefusal::notFound;
    return std::nullopt;
}

bool DevSessions::logout(const QString& accessToken)
{
    for (Session& session : sessions_) {
        if (!session.ended && session.accessToken == accessToken && !session.accessDeadline.hasExpired()) {
            session.ended = true;
            return true;
        }
    }
    return false;
}

bool DevSessions::acceptsAccessToken(const QString& token) const
{
    return std::any_of(sessions_.begin(), sessions_.end(), [&token](const Session& session) {
        return !session.ended && session.accessToken == token && !session.accessDeadline.hasExpired();
    });
}

DevSessions::Grant DevSessions::startSession(const QString& accountId)
{
    sessions_.push_back(Session{.accountId = accountId,
                                .accessToken = randomToken(),
                                .accessDeadline = QDeadlineTimer(accessTokenLifetime),
                                .refreshToken = randomToken(),
                                .spentRefreshTokens = {},
                                .ended = false});
    return grantOf(sessions_.back());
}

DevSessions::Grant DevSessions::grantOf(Session& session)
{
    return Grant{.accessToken = session.accessToken,
                 .refreshToken = session.refreshToken,
                 .expiresIn = static_cast<qint64>(accessTokenLifetime.count()),
                 .accountId = session.accountId};
}

} // namespace ondrila
