#pragma once

#include "core/auth/auth_config.h"
#include "core/auth/auth_error.h"
#include "core/auth/auth_user.h"
#include "core/auth/http_transport.h"

#include <QCoro/QCoroTask>
#include <QMap>

#include <memory>

namespace ondrila {

// The client of the authentication REST API: the token grant and the logout. One request per
// call, never retried; every failure is an AuthError.
class GoTrueClient {
public:
    // A successful token grant.
    struct TokenResponse {
        QString accessToken;
        QString refreshToken;
        double expiresIn = 0;
        AuthUser user;

        // "access_token", "refresh_token", "expires_in", "user" ("id", optional "email").
        static TokenResponse fromJson(const QByteArray& body);
    };

    GoTrueClient(AuthConfig config, std::shared_ptr<HttpTransport> http);

    // POST auth/v1/token?grant_type=<grantType> with the body as one JSON object of strings.
    QCoro::Task<TokenResponse> token(QString grantType, QMap<QString, QString> body) const;
    // POST auth/v1/logout?scope=local with the bearer token and the body {}.
    QCoro::Task<void> logout(QString accessToken) const;

    // The error of an answer outside 2xx: 429 is rateLimited (Retry-After, else 60 s); any other
    // status is `server` with "error_code" or else "error" as the code, and "msg", else
    // "error_description", else "message" as the message, else "Auth request failed (<status>).".
    static AuthError mapError(int status, const QByteArray& data, const std::optional<QString>& retryAfter);

private:
    HttpRequest request(const QString& path, const QString& queryName, const QString& queryValue) const;
    QCoro::Task<HttpTransport::Answer> send(HttpRequest request) const;

    AuthConfig config_;
    std::shared_ptr<HttpTransport> http_;
};

// The seconds of a "Retry-After" text, 60 when it is missing or not one plain non-negative number.
double retryAfterSeconds(const std::optional<QString>& header);

} // namespace ondrila
