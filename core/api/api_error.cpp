#include "core/api/api_error.h"

#include "core/api/retry_after.h"
#include "core/auth/token_provider.h"

namespace ondrila {

APIError::APIError(Kind kind, Payload payload)
    : kind_(kind)
    , payload_(std::move(payload))
    , what_(userMessage().toStdString())
{
}

APIError APIError::badRequest(QString message)
{
    Payload payload;
    payload.message = std::move(message);
    return APIError(Kind::badRequest, std::move(payload));
}

APIError APIError::quotaExceeded(QString message)
{
    Payload payload;
    payload.message = std::move(message);
    return APIError(Kind::quotaExceeded, std::move(payload));
}

APIError APIError::upstream(QString message, std::optional<double> retryAfter)
{
    Payload payload;
    payload.message = std::move(message);
    payload.retryAfter = retryAfter;
    return APIError(Kind::upstream, std::move(payload));
}

APIError APIError::server(int status, QString code, QString message)
{
    Payload payload;
    payload.message = std::move(message);
    payload.code = std::move(code);
    payload.status = status;
    return APIError(Kind::server, std::move(payload));
}

APIError APIError::transport(std::optional<NetworkErrorCode> code, QString message)
{
    Payload payload;
    payload.message = std::move(message);
    payload.networkCode = code;
    return APIError(Kind::transport, std::move(payload));
}

APIError APIError::decoding(QString detail)
{
    Payload payload;
    payload.message = std::move(detail);
    return APIError(Kind::decoding, std::move(payload));
}

APIError APIError::unauthorized()
{
    return APIError(Kind::unauthorized, {});
}

APIError APIError::audioTooLarge()
{
    return APIError(Kind::audioTooLarge, {});
}

APIError APIError::rateLimited()
{
    return APIError(Kind::rateLimited, {});
}

APIError APIError::cancelled()
{
    return APIError(Kind::cancelled, {});
}

APIError APIError::fromStatus(int status, const std::optional<APIErrorBody>& body,
                              const std::optional<QString>& retryAfterHeader)
{
    auto messageOr = [&](const QString& fallback) {
        return body ? body->error.message : fallback;
    };
    switch (status) {
    case 400:
        return badRequest(messageOr(QStringLiteral("Bad request")));
    case 401:
        return unauthorized();
    case 402:
        return quotaExceeded(messageOr(QStringLiteral("Quota exceeded")));
    case 413:
        return audioTooLarge();
    case 429:
        return rateLimited();
    case 502: {
        std::optional<double> retryAfter = body ? body->error.retryAfter : std::nullopt;
        if (!retryAfter && retryAfterHeader)
            retryAfter = parseRetryAfter(*retryAfterHeader);
        return upstream(messageOr(QStringLiteral("Upstream error")), retryAfter);
    }
    default:
        return server(status, body ? body->error.code : QStringLiteral("internal"),
                      messageOr(QStringLiteral("Unknown error")));
    }
}

APIError APIError::wrapping(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const APIError& apiError) {
        return apiError;
    } catch (const TokenError& tokenError) {
        if (tokenError.kind() == TokenError::Kind::transport)
            return transport(std::nullopt, tokenError.message());
        return unauthorized();
    } catch (const std::exception& other) {
        return transport(std::nullopt, QString::fromUtf8(other.what()));
    } catch (...) {
        return transport(std::nullopt, QStringLiteral("Unknown error"));
    }
}

QString APIError::userMessage() const
{
    switch (kind_) {
    case Kind::badRequest:
    case Kind::quotaExceeded:
    case Kind::upstream:
    case Kind::server:
        return payload_.message;
    case Kind::transport:
        if (payload_.networkCode == NetworkErrorCode::notConnectedToInternet)
            return QStringLiteral("You're offline.");
        return payload_.message;
    case Kind::decoding:
        return QStringLiteral("Ondrila received a response it couldn't read.");
    case Kind::unauthorized:
        return QStringLiteral("Your session expired. Sign in again.");
    case Kind::audioTooLarge:
        return QStringLiteral("That recording was too long.");
    case Kind::rateLimited:
        return QStringLiteral("Too many requests. Try again in a moment.");
    case Kind::cancelled:
        return QStringLiteral("Cancelled.");
    }
    return {};
}

QString APIError::description() const
{
    static const char* const names[] = {"badRequest", "quotaExceeded", "upstream", "server", "transport",
                                        "decoding", "unauthorized", "audioTooLarge", "rateLimited", "cancelled"};
    QString text = QString::fromLatin1(names[static_cast<int>(kind_)]);
    if (payload_.status != 0)
        text += QStringLiteral(" %1").arg(payload_.status);
    if (!payload_.message.isEmpty())
        text += QStringLiteral(" ") + payload_.message;
    return text;
}

bool operator==(const APIError& a, const APIError& b)
{
    return a.kind_ == b.kind_ && a.payload_.message == b.payload_.message
        && a.payload_.code == b.payload_.code && a.payload_.status == b.payload_.status
        && a.payload_.retryAfter == b.payload_.retryAfter
        && a.payload_.networkCode == b.payload_.networkCode;
}

} // namespace ondrila
