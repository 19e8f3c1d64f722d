#include "tests/e2e/set_up_user.h"

#include "core/auth/auth_session.h"
#include "core/auth/pkce.h"
#include "devserver/dev_server.h"
#include "platform/secrets/keychain/keychain_store.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace ondrila::e2e {
namespace {

KeychainStore sessionStore()
{
    return KeychainStore(QStringLiteral("com.ondrila.app.auth"));
}

const QString sessionKey = QStringLiteral("session");

void seedSession(const DevAccount& account, const QString& accessToken, const QString& refreshToken)
{
    const AuthSession session {
        .accessToken = accessToken,
        .refreshToken = refreshToken,
        .expiresAt = AuthTime::now().plusSeconds(24 * 3600),
        .user = {.id = account.id, .email = account.email},
    };
    sessionStore().write(session.toJson(), sessionKey);
}

} // namespace

void seedSignedInSession(const DevAccount& account)
{
    seedSession(account, DevServer::seededToken(), QStringLiteral("e2e-refresh-token"));
}

void seedRefreshableSession(const DevAccount& account, DevSessions& sessions)
{
    const QString verifier = PKCE::makeVerifier();
    // A fresh code with its own verifier: always redeemed.
    const DevSessions::Grant grant =
        sessions.redeem(sessions.issueCode(account.id, PKCE::challenge(verifier)), verifier).value();
    seedSession(account, grant.accessToken, grant.refreshToken);
}

void removeSession()
{
    sessionStore().write(std::nullopt, sessionKey);
}

std::optional<QString> storedAccessToken()
{
    try {
        const std::optional<QByteArray> bytes = QCoro::waitFor(sessionStore().read(sessionKey));
        return bytes ? std::optional(AuthSession::fromJson(*bytes).accessToken) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool writeOnboardingDone(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    const QJsonObject settings {{QStringLiteral("hasCompletedOnboarding"), true}};
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(settings).toJson()) > 0;
}

} // namespace ondrila::e2e
