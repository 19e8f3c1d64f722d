#pragma once

#include "core/auth/auth_time.h"
#include "core/auth/auth_user.h"

#include <QByteArray>
#include <QString>

namespace ondrila {

// One signed-in token session, kept in the secure store under "session".
struct AuthSession {
    QString accessToken;
    QString refreshToken;
    AuthTime expiresAt;
    AuthUser user;

    // The stored form: compact JSON with "accessToken", "refreshToken", "expiresAt" (seconds since
    // 2001-01-01T00:00:00Z) and "user" ("id", and "email" only when there is one).
    QByteArray toJson() const;
    // Every key is required with its type ("email" may be missing or null); other keys are
    // ignored. Throws JsonDecodingError naming the field.
    static AuthSession fromJson(const QByteArray& bytes);

    friend bool operator==(const AuthSession&, const AuthSession&) = default;
};

} // namespace ondrila
