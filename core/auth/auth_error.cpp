#include "core/auth/auth_error.h"

#include <algorithm>
#include <cmath>

namespace ondrila {

AuthError::AuthError(Case errorCase, const QString& description)
    : TokenError(errorCase == Case::transport ? Kind::transport : Kind::refused, description)
    , case_(errorCase)
{
}

AuthError AuthError::invalidCallback(const QString& text)
{
    AuthError error(Case::invalidCallback, text);
    error.text_ = text;
    return error;
}

AuthError AuthError::rateLimited(double retryAfter)
{
    AuthError error(Case::rateLimited, rateLimitedText(retryAfter));
    error.retryAfter_ = retryAfter;
    return error;
}

AuthError AuthError::server(int status, std::optional<QString> code, const QString& message)
{
    AuthError error(Case::server, message);
    error.status_ = status;
    error.code_ = std::move(code);
    error.text_ = message;
    return error;
}

AuthError AuthError::transport(const QString& text)
{
    AuthError error(Case::transport, text);
    error.text_ = text;
    return error;
}

AuthError AuthError::notConfigured()
{
    return AuthError(Case::notConfigured,
                     QStringLiteral("This build isn't connected to a Ondrila account server yet."));
}

AuthError AuthError::signedOut()
{
    return AuthError(Case::signedOut, QStringLiteral("Sign in to use Ondrila."));
}

AuthError AuthError::sessionExpired()
{
    return AuthError(Case::sessionExpired, QStringLiteral("Your session expired. Sign in again."));
}

bool operator==(const AuthError& a, const AuthError& b)
{
    return a.case_ == b.case_ && a.text_ == b.text_ && a.retryAfter_ == b.retryAfter_
           && a.status_ == b.status_ && a.code_ == b.code_;
}

QString rateLimitedText(double retryAfter)
{
    double seconds = std::isfinite(retryAfter) ? std::ceil(retryAfter) : 60.0;
    // Keeps the whole number inside 64 bits; nobody waits that long anyway.
    constexpr double limit = 9.2e18;
    seconds = std::clamp(seconds, -limit, limit);
    return QStringLiteral("Too many attempts. Try again in %1 s.").arg(static_cast<qint64>(seconds));
}

} // namespace ondrila
