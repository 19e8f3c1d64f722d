#include "core/auth/in_memory_secure_store.h"

namespace ondrila {

std::optional<QByteArray> InMemorySecureStore::read(const QString& key)
{
    std::lock_guard lock(mutex_);
    const auto found = items_.constFind(key);
    if (found == items_.cend())
        return std::nullopt;
    return *found;
}

void InMemorySecureStore::write(const std::optional<QByteArray>& bytes, const QString& key)
{
    std::lock_guard lock(mutex_);
    if (bytes)
        items_.insert(key, *bytes);
    else
        items_.remove(key);
}

} // namespace ondrila
