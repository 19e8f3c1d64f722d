#pragma once

#include "devserver/kept_sessions.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace ondrila {

// The sign-ins of the development server: one-time handoff codes bound to a PKCE challenge, and
// sessions of a random access token (short-lived) and a rotating refresh token. Refresh tokens are
// held as their SHA-256 hashes only. In memory; a state folder keeps them (kept(), restore()).
class DevSessions {
public:
    // What a redeemed code or a refresh grant gives.
    struct Grant {
        QString accessToken;
        QString refreshToken;
        qint64 expiresIn = 0; // seconds
        QString accountId;
    };
    enum class RefreshRefusal { notFound, alreadyUsed };

    // Tests shorten these to run the refresh paths for real.
    std::chrono::seconds accessTokenLifetime{3600};
    std::chrono::milliseconds codeLifetime{std::chrono::minutes(5)};
    // The "apikey" every request to the authentication API must carry.
    QString publishableKey = QStringLiteral("ondrila-dev-publishable-key");

    // The live sessions as they are kept across restarts: access tokens are not kept, so after a
    // restart a session's client refreshes to get one.
    std::vector<KeptSession> kept() const;
    // Replaces the live sessions with these, none with an access token yet.
    void restore(std::vector<KeptSession> sessions);

    // A new one-time code for the account, redeemable with a verifier whose S256 challenge is
    // `challenge`.
    QString issueCode(const QString& accountId, const QString& challenge);
    // Spends the code whatever the outcome: nullopt when it is unknown, spent, expired, or the
    // verifier does not match.
    std::optional<Grant> redeem(const QString& code, const QString& verifier);
    // Rotates the refresh token. A spent one ends its session (a stolen token is worth nothing).
    std::optional<Grant> refresh(const QString& refreshToken, RefreshRefusal& refusal);
    // Ends the session of a live access token; false when there is none.
    bool logout(const QString& accessToken);

    bool acceptsAccessToken(const QString& token) const;

private:
    struct Code {
        QString accountId;
        QString challenge;
        QDeadlineTimer deadline;
    };
    // A live session; an ended one is dropped.
    struct Session {
        KeptSession kept;
        QString accessToken;
        QDeadlineTimer accessDeadline; // expired when there is no access token
    };

    Grant startSession(const QString& accountId);
    // Gives the session a new access token and the refresh token `refreshToken`.
    Grant renew(Session& session, const QString& refreshToken);

    QHash<QString, Code> codes_;
    std::vector<Session> sessions_;
};

} // namespace ondrila
