#pragma once

#include "core/auth/secure_store.h"

#include <QHash>

#include <mutex>

namespace ondrila {

// A secure store that keeps its items in memory only, for runs that must not touch the keyring.
class InMemorySecureStore final : public SecureStore {
public:
    std::optional<QByteArray> read(const QString& key) override;
    void write(const std::optional<QByteArray>& bytes, const QString& key) override;

private:
    std::mutex mutex_;
    QHash<QString, QByteArray> items_;
};

} // namespace ondrila
