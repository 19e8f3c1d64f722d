#include "core/auth/handoff_client.h"

#include "core/auth/go_true_client.h"
#include "core/auth/url_text.h"

#include <QJsonDocument>

namespace ondrila {
namespace {

struct HandoffErrorBody {
    std::optional<QString> code;
    std::optional<QString> message;

    // nullopt for a body that is not {"error": {"code": …, "message": …}} with optional strings.
    static std::optional<HandoffErrorBody> decode(const QByteArray& data)
    {
        try {
            const JsonReader reader = JsonReader::fromBytes(data);
            const std::optional<JsonReader> error = reader.optionalObject(QStringLiteral("error"));
            if (!error)
                return HandoffErrorBody{};
            return HandoffErrorBody{.code = error->optionalString(QStringLiteral("code")),
                             .message = error->optionalString(QStringLiteral("message"))};
        } catch (const JsonDecodingError&) {
            return std::nullopt;
        }
    }
};

AuthError failure(const HttpTransport::Answer& answer)
{
    if (answer.status == 429) {
        const std::optional<QByteArray> header = answer.header("Retry-After");
        return AuthError::rateLimited(
            retryAfterSeconds(header ? std::optional<QString>(QString::fromLatin1(*header)) : std::nullopt));
    }
    const HandoffErrorBody body = HandoffErrorBody::decode(answer.body).value_or(HandoffErrorBody{});
    const QString message = body.message.value_or(QStringLiteral("Sign-in failed (%1).").arg(answer.status));
    if (answer.status == 400)
        return AuthError::invalidCallback(message);
    return AuthError::server(answer.status, body.code, message);
}

} // namespace

HandoffClient::HandoffClient(AuthConfig config, std::shared_ptr<HttpTransport> http)
    : config_(std::move(config))
    , http_(std::move(http))
{
}

QCoro::Task<HandoffRedeemResponse> HandoffClient::redeem(QString code, QString verifier) const
{
    HttpRequest request{.method = "POST",
                        .url = appendingPath(config_.apiBaseURL, QStringLiteral("v1/auth/handoff/redeem")),
                        .headers = {},
                        .body = std::nullopt};
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Accept", "application/json");
    const HandoffRedeemRequest body{.code = code, .verifier = verifier};
    request.body = QJsonDocument(body.toJson()).toJson(QJsonDocument::Compact);

    const HttpTransport::Answer answer = co_await http_->send(std::move(request));
    if (answer.status < 200 || answer.status > 299)
        throw failure(answer);
    try {
        co_return HandoffRedeemResponse::fromJson(JsonReader::fromBytes(answer.body));
    } catch (const JsonDecodingError&) {
        throw AuthError::server(answer.status, std::nullopt,
                                QStringLiteral("Unexpected response from the Ondrila server."));
    }
}

} // namespace ondrila
