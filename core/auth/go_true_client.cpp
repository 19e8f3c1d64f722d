#include "core/auth/go_true_client.h"

#include "core/api/http_status.h"
#include "core/api/json_decoding.h"
#include "core/api/retry_after.h"
#include "core/auth/url_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace ondrila {
namespace {

// The error body of a failed answer; nullopt when it is not an object of optional strings.
struct ErrorBody {
    std::optional<QString> errorCode;
    std::optional<QString> error;
    std::optional<QString> msg;
    std::optional<QString> message;
    std::optional<QString> errorDescription;

    static std::optional<ErrorBody> decode(const QByteArray& data)
    {
        try {
            const JsonReader reader = JsonReader::fromBytes(data);
            return ErrorBody{
                .errorCode = reader.optionalString(QStringLiteral("error_code")),
                .error = reader.optionalString(QStringLiteral("error")),
                .msg = reader.optionalString(QStringLiteral("msg")),
                .message = reader.optionalString(QStringLiteral("message")),
                .errorDescription = reader.optionalString(QStringLiteral("error_description")),
            };
        } catch (const JsonDecodingError&) {
            return std::nullopt;
        }
    }
};

std::optional<QString> headerText(const HttpTransport::Answer& answer, QByteArrayView name)
{
    const std::optional<QByteArray> value = answer.header(name);
    return value ? std::optional<QString>(QString::fromLatin1(*value)) : std::nullopt;
}

} // namespace

double retryAfterSeconds(const std::optional<QString>& header)
{
    return header ? parseRetryAfter(*header).value_or(60.0) : 60.0;
}

GoTrueClient::TokenResponse GoTrueClient::TokenResponse::fromJson(const QByteArray& body)
{
    const JsonReader reader = JsonReader::fromBytes(body);
    const JsonReader user = reader.requiredObject(QStringLiteral("user"));
    return TokenResponse{
        .accessToken = reader.requiredString(QStringLiteral("access_token")),
        .refreshToken = reader.requiredString(QStringLiteral("refresh_token")),
        .expiresIn = reader.requiredDouble(QStringLiteral("expires_in")),
        .user = {.id = user.requiredString(QStringLiteral("id")),
                 .email = user.optionalString(QStringLiteral("email"))},
    };
}

GoTrueClient::GoTrueClient(AuthConfig config, std::shared_ptr<HttpTransport> http)
    : config_(std::move(config))
    , http_(std::move(http))
{
}

HttpRequest GoTrueClient::request(const QString& path, const QString& queryName,
                                  const QString& queryValue) const
{
    QUrl url = appendingPath(config_.supabaseURL, path);
    QUrlQuery query;
    query.addQueryItem(queryName, queryValue);
    url.setQuery(query);
    HttpRequest request{.method = "POST", .url = url, .headers = {}, .body = std::nullopt};
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Accept", "application/json");
    request.setHeader("apikey", config_.publishableKey.toUtf8());
    return request;
}

QCoro::Task<HttpTransport::Answer> GoTrueClient::send(HttpRequest request) const
{
    HttpTransport::Answer answer = co_await http_->send(std::move(request));
    if (!isSuccessStatus(answer.status))
        throw mapError(answer.status, answer.body, headerText(answer, "Retry-After"));
    co_return answer;
}

QCoro::Task<GoTrueClient::TokenResponse> GoTrueClient::token(QString grantType,
                                                             QMap<QString, QString> body) const
{
    HttpRequest grant = request(QStringLiteral("auth/v1/token"), QStringLiteral("grant_type"), grantType);
    QJsonObject object;
    for (auto entry = body.cbegin(); entry != body.cend(); ++entry)
        object.insert(entry.key(), entry.value());
    grant.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    const HttpTransport::Answer answer = co_await send(std::move(grant));
    try {
        co_return TokenResponse::fromJson(answer.body);
    } catch (const JsonDecodingError&) {
        throw AuthError::server(200, std::nullopt, QStringLiteral("Unexpected response from the auth server."));
    }
}

QCoro::Task<void> GoTrueClient::logout(QString accessToken) const
{
    HttpRequest logoutRequest = request(QStringLiteral("auth/v1/logout"), QStringLiteral("scope"),
                                        QStringLiteral("local"));
    logoutRequest.setHeader("Authorization", "Bearer " + accessToken.toUtf8());
    logoutRequest.body = QByteArrayLiteral("{}");
    co_await send(std::move(logoutRequest));
}

AuthError GoTrueClient::mapError(int status, const QByteArray& data, const std::optional<QString>& retryAfter)
{
    if (status == 429)
        return AuthError::rateLimited(retryAfterSeconds(retryAfter));
    const std::optional<ErrorBody> body = ErrorBody::decode(data);
    std::optional<QString> code;
    std::optional<QString> message;
    if (body) {
        code = body->errorCode ? body->errorCode : body->error;
        message = body->msg ? body->msg : body->errorDescription ? body->errorDescription : body->message;
    }
    return AuthError::server(status, code,
                             message.value_or(QStringLiteral("Auth request failed (%1).").arg(status)));
}

} // namespace ondrila
