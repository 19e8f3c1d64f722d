#include "devserver/auth_routes.h"

#include "devserver/dev_server.h"
#include "devserver/v1_route.h"

#include <QUrlQuery>

namespace ondrila {
namespace {

using Method = QHttpServerRequest::Method;

const DevAccount* accountOf(DevServer& server, const QString& id)
{
    for (const DevAccount& account : server.state().accounts) {
        if (account.id == id)
            return &account;
    }
    return nullptr;
}

QJsonObject userObject(DevServer& server, const QString& accountId)
{
    QJsonObject user{{QStringLiteral("id"), accountId}};
    if (const DevAccount* account = accountOf(server, accountId))
        user.insert(QStringLiteral("email"), account->email);
    return user;
}

// An error of the authentication API: {"error_code", "msg"}.
QHttpServerResponse authError(int status, const QString& code, const QString& message)
{
    return jsonResponse({{QStringLiteral("error_code"), code}, {QStringLiteral("msg"), message}}, status);
}

// An error of the account server: {"error": {"code", "message"}}.
QHttpServerResponse handoffError(const QString& code, const QString& message)
{
    return jsonResponse({{QStringLiteral("error"),
                          QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}},
                        400);
}

std::optional<QHttpServerResponse> refuseWithoutKey(DevServer& server, const QHttpServerRequest& request)
{
    if (QString::fromUtf8(request.value("apikey")) == server.state().sessions.publishableKey)
        return std::nullopt;
    return jsonResponse({{QStringLiteral("message"), QStringLiteral("Invalid API key")}}, 401);
}

QHttpServerResponse redeem(DevServer& server, const QHttpServerRequest& request)
{
    const std::optional<QJsonObject> body = jsonBody(request);
    const QJsonValue code = body ? body->value(QStringLiteral("code")) : QJsonValue();
    const QJsonValue verifier = body ? body->value(QStringLiteral("verifier")) : QJsonValue();
    if (!code.isString() || !verifier.isString())
        return handoffError(QStringLiteral("invalid_request"), QStringLiteral("The sign-in needs a code and a verifier."));
    const std::optional<DevSessions::Grant> grant =
        server.state().sessions.redeem(code.toString(), verifier.toString());
    if (!grant) {
        return handoffError(QStringLiteral("invalid_code"),
                            QStringLiteral("This sign-in link has expired or was already used. Sign in again."));
    }
    return jsonResponse({
        {QStringLiteral("accessToken"), grant->accessToken},
        {QStringLiteral("refreshToken"), grant->refreshToken},
        {QStringLiteral("expiresIn"), grant->expiresIn},
        {QStringLiteral("user"), userObject(server, grant->accountId)},
    });
}

QHttpServerResponse token(DevServer& server, const QHttpServerRequest& request)
{
    if (std::optional<QHttpServerResponse> refusal = refuseWithoutKey(server, request))
        return std::move(*refusal);
    if (QUrlQuery(request.url()).queryItemValue(QStringLiteral("grant_type")) != u"refresh_token")
        return authError(400, QStringLiteral("unsupported_grant_type"), QStringLiteral("Unsupported grant type."));
    const std::optional<QJsonObject> body = jsonBody(request);
    const QJsonValue refreshToken = body ? body->value(QStringLiteral("refresh_token")) : QJsonValue();
    if (!refreshToken.isString())
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("A refresh token is required."));
    DevSessions::RefreshRefusal refusal = DevSessions::RefreshRefusal::notFound;
    const std::optional<DevSessions::Grant> grant = server.state().sessions.refresh(refreshToken.toString(), refusal);
    if (!grant) {
        if (refusal == DevSessions::RefreshRefusal::alreadyUsed) {
            return authError(400, QStringLiteral("refresh_token_already_used"),
                             QStringLiteral("Invalid Refresh Token: Already Used"));
        }
        return authError(400, QStringLiteral("refresh_token_not_found"),
                         QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    }
    return jsonResponse({
        {QStringLiteral("access_token"), grant->accessToken},
        {QStringLiteral("token_type"), QStringLiteral("bearer")},
        {QStringLiteral("expires_in"), grant->expiresIn},
        {QStringLiteral("refresh_token"), grant->refreshToken},
        {QStringLiteral("user"), userObject(server, grant->accountId)},
    });
}

QHttpServerResponse logout(DevServer& server, const QHttpServerRequest& request)
{
    if (std::optional<QHttpServerResponse> refusal = refuseWithoutKey(server, request))
        return std::move(*refusal);
    if (QUrlQuery(request.url()).queryItemValue(QStringLiteral("scope")) != u"local")
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("Only the local scope is supported."));
    const QByteArray authorization = request.value("Authorization");
    static constexpr QByteArrayView scheme = "Bearer ";
    if (!authorization.startsWith(scheme)
        || !server.state().sessions.logout(QString::fromUtf8(authorization.sliced(scheme.size())))) {
        return authError(401, QStringLiteral("bad_jwt"), QStringLiteral("Invalid or expired access token."));
    }
    return noContent();
}

} // namespace

void addAuthRoutes(DevServer& server, QHttpServer& http)
{
    http.route(QStringLiteral("/v1/auth/handoff/redeem"), Method::Post,
               [&server](const QHttpServerRequest& request) { return redeem(server, request); });
    http.route(QStringLiteral("/auth/v1/token"), Method::Post,
               [&server](const QHttpServerRequest& request) { return token(server, request); });
    http.route(QStringLiteral("/auth/v1/logout"), Method::Post,
               [&server](const QHttpServerRequest& request) { return logout(server, request); });
}

} // namespace ondrila
