#pragma once

#include "core/api/api_error_body.h"
#include "core/api/network_error.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace ondrila {

// The one failure of every call to the account server: a case, its payload, and the message
// the user is shown for it.
class APIError : public std::exception {
public:
    enum class Kind {
        badRequest,     // 400; payload: message
        quotaExceeded,  // 402; payload: message
        upstream,       // 502; payload: message, retryAfter
        server,         // every other status, and 0 for an answer that is not HTTP
        transport,      // network failure; payload: optional code, message
        decoding,       // payload: message (the technical detail, never shown)
        unauthorized,   // 401, or no token to be had
        audioTooLarge,  // 413
        rateLimited,    // 429
        cancelled,
    };

    static APIError badRequest(QString message);
    static APIError quotaExceeded(QString message);
    static APIError upstream(QString message, std::optional<double> retryAfter);
    static APIError server(int status, QString code, QString message);
    static APIError transport(std::optional<NetworkErrorCode> code, QString message);
    static APIError decoding(QString detail);
    static APIError unauthorized();
    static APIError audioTooLarge();
    static APIError rateLimited();
    static APIError cancelled();

    // The error of an HTTP answer outside 200…299.
    static APIError fromStatus(int status, const std::optional<APIErrorBody>& body,
                               const std::optional<QString>& retryAfterHeader);
    // Any exception: an APIError as it is, a TokenError by its kind, anything else a transport
    // failure without a code.
    static APIError wrapping(std::exception_ptr error);

    Kind kind() const { return kind_; }
    // The payload. Fields a case does not carry stay empty.
    const QString& message() const { return payload_.message; }
    const QString& code() const { return payload_.code; }
    int status() const { return payload_.status; }
    std::optional<double> retryAfter() const { return payload_.retryAfter; }
    std::optional<NetworkErrorCode> networkCode() const { return payload_.networkCode; }

    QString userMessage() const;
    // The case and its payload, for the log.
    QString description() const;
    // The user message in UTF-8.
    const char* what() const noexcept override { return what_.c_str(); }

    friend bool operator==(const APIError& a, const APIError& b);

private:
    struct Payload {
        QString message;
        QString code;
        int status = 0;
        std::optional<double> retryAfter;
        std::optional<NetworkErrorCode> networkCode;
    };

    APIError(Kind kind, Payload payload);

    Kind kind_;
    Payload payload_;
    std::string what_;
};

} // namespace ondrila
