#pragma once

#include "core/auth/token_provider.h"

#include <QString>

#include <optional>

namespace ondrila {

// The failure of every sign-in, token and auth-client operation, with the text the user is shown
// for it (`errorDescription()`, also `what()`). As a TokenError, a transport failure is of kind
// transport and every other case a refusal, which the API client reads as "unauthorized".
class AuthError : public TokenError {
public:
    enum class Case {
        invalidCallback, // payload: text
        rateLimited,     // payload: retryAfter
        server,          // payload: status, code, message
        transport,       // payload: text
        notConfigured,
        signedOut,
        sessionExpired,
    };

    static AuthError invalidCallback(const QString& text);
    static AuthError rateLimited(double retryAfter);
    static AuthError server(int status, std::optional<QString> code, const QString& message);
    static AuthError transport(const QString& text);
    static AuthError notConfigured();
    static AuthError signedOut();
    static AuthError sessionExpired();

    Case errorCase() const { return case_; }
    // invalidCallback and transport: the text; server: the message.
    const QString& text() const { return text_; }
    double retryAfter() const { return retryAfter_; }
    int status() const { return status_; }
    const std::optional<QString>& code() const { return code_; }

    QString errorDescription() const { return message(); }

    friend bool operator==(const AuthError& a, const AuthError& b);

private:
    AuthError(Case errorCase, const QString& description);

    Case case_;
    QString text_;
    double retryAfter_ = 0;
    int status_ = 0;
    std::optional<QString> code_;
};

// "Too many attempts. Try again in <n> s." with the seconds rounded up; a time that is not finite
// reads as 60 s.
QString rateLimitedText(double retryAfter);

} // namespace ondrila
