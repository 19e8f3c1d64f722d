#include "core/auth/secure_store.h"

namespace ondrila {

KeychainError::KeychainError(int status, const QString& detail)
    : std::runtime_error(QStringLiteral("Ondrila couldn't use the keyring: %1").arg(detail).toStdString())
    , status_(status)
{
}

} // namespace ondrila
