#include "tests/e2e/set_up_user.h"

#include "core/auth/auth_session.h"
#include "devserver/dev_server.h"
#include "platform/secrets/keychain/keychain_store.h"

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

} // namespace

void seedSignedInSession(const DevAccount& account)
{
    const AuthSession session {
        .accessToken = DevServer::seededToken(),
        .refreshToken = QStringLiteral("e2e-refresh-token"),
        .expiresAt = AuthTime::now().plusSeconds(24 * 3600),
        .user = {.id = account.id, .email = account.email},
    };
    sessionStore().write(session.toJson(), sessionKey);
}

void removeSession()
{
    sessionStore().write(std::nullopt, sessionKey);
}

bool writeOnboardingDone(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    const QJsonObject settings {{QStringLiteral("hasCompletedOnboarding"), true}};
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(settings).toJson()) > 0;
}

} // namespace ondrila::e2e
