#include "core/auth/in_memory_secure_store.h"

namespace ondrila {

QCoro::Task<std::optional<QByteArray>> InMemorySecureStore::read(QString key)
{
    std::optional<QByteArray> bytes;
    {
        std::lock_guard lock(mutex_);
        const auto found = items_.constFind(key);
        if (found != items_.cend())
            bytes = *found;
    }
    co_return bytes;
}

void InMemorySecureStore::write(std::optional<QByteArray> bytes, QString key)
{
    std::lock_guard lock(mutex_);
    if (bytes)
        items_.insert(key, *bytes);
    else
        items_.remove(key);
}

} // namespace ondrila
