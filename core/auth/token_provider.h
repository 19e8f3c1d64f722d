#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <stdexcept>

namespace ondrila {

// A failure to produce an access token. The API client tells only two kinds apart: a network
// failure on the way to the authentication server, and every other refusal (signed out, session
// expired, not configured …). The accounts subsystem's own error derives from this.
class TokenError : public std::runtime_error {
public:
    enum class Kind { transport, refused };

    TokenError(Kind kind, const QString& message);

    Kind kind() const { return kind_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind kind_;
};

// The source of the bearer token of every request to the account server.
class TokenProvider {
public:
    virtual ~TokenProvider() = default;

    // The current access token. `forceRefresh` asks for a new token even when the one held is
    // still valid. Fails with TokenError.
    virtual QCoro::Task<QString> accessToken(bool forceRefresh) = 0;
};

// A provider of one fixed token, whatever the force flag; it never fails.
class StaticTokenProvider final : public TokenProvider {
public:
    explicit StaticTokenProvider(QString token);

    QCoro::Task<QString> accessToken(bool forceRefresh) override;

private:
    QString token_;
};

} // namespace ondrila
