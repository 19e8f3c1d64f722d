#include "core/auth/token_provider.h"

namespace ondrila {

TokenError::TokenError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString())
    , kind_(kind)
{
}

StaticTokenProvider::StaticTokenProvider(QString token)
    : token_(std::move(token))
{
}

QCoro::Task<QString> StaticTokenProvider::accessToken(bool)
{
    // A copy first: g++ 12 moves a member named in co_return out of the object.
    QString token = token_;
    co_return token;
}

} // namespace ondrila
