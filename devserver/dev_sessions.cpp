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

// SHA-256 as unpadded base64url: the S256 challenge of a verifier, and the hash a refresh token is held as.
QString s256(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256)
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
    const QString hash = s256(refreshToken);
    for (auto session = sessions_.begin(); session != sessions_.end(); ++session) {
        KeptSession& kept = session->kept;
        if (kept.refreshTokenHash == hash) {
            kept.spentRefreshTokenHashes.push_back(hash);
            return renew(*session, randomToken());
        }
        if (std::find(kept.spentRefreshTokenHashes.begin(), kept.spentRefreshTokenHashes.end(), hash)
            != kept.spentRefreshTokenHashes.end()) {
            sessions_.erase(session);
            refusal = RefreshRefusal::alreadyUsed;
            return std::nullopt;
        }
    }
    refusal = RefreshRefusal::notFound;
    return std::nullopt;
}

bool DevSessions::logout(const QString& accessToken)
{
    const auto session = std::find_if(sessions_.begin(), sessions_.end(), [&accessToken](const Session& session) {
        return session.accessToken == accessToken && !session.accessDeadline.hasExpired();
    });
    if (session == sessions_.end())
        return false;
    sessions_.erase(session);
    return true;
}

bool DevSessions::acceptsAccessToken(const QString& token) const
{
    return std::any_of(sessions_.begin(), sessions_.end(), [&token](const Session& session) {
        return session.accessToken == token && !session.accessDeadline.hasExpired();
    });
}

DevSessions::Grant DevSessions::startSession(const QString& accountId)
{
    sessions_.push_back(Session{.kept = {.accountId = accountId, .refreshTokenHash = {}, .spentRefreshTokenHashes = {}},
                                .accessToken = {},
                                .accessDeadline = {}});
    return renew(sessions_.back(), randomToken());
}

DevSessions::Grant DevSessions::renew(Session& session, const QString& refreshToken)
{
    session.kept.refreshTokenHash = s256(refreshToken);
    session.accessToken = randomToken();
    session.accessDeadline = QDeadlineTimer(accessTokenLifetime);
    return Grant{.accessToken = session.accessToken,
                 .refreshToken = refreshToken,
                 .expiresIn = static_cast<qint64>(accessTokenLifetime.count()),
                 .accountId = session.kept.accountId};
}

std::vector<KeptSession> DevSessions::kept() const
{
    std::vector<KeptSession> kept;
    for (const Session& session : sessions_)
        kept.push_back(session.kept);
    return kept;
}

void DevSessions::restore(std::vector<KeptSession> sessions)
{
    sessions_.clear();
    for (KeptSession& kept : sessions)
        sessions_.push_back(Session{.kept = std::move(kept), .accessToken = {}, .accessDeadline = {}});
}

} // namespace ondrila
