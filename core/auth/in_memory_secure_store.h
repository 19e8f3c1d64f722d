#pragma once

#include "core/auth/secure_store.h"

#include <QHash>

#include <mutex>

namespace ondrila {

// A secure store that keeps its items in memory only, for runs that must not touch the keyring.
// Answers at once: a read never suspends its caller.
class InMemorySecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<QByteArray>> read(QString key) override;
    void write(std::optional<QByteArray> bytes, QString key) override;

private:
    std::mutex mutex_;
    QHash<QString, QByteArray> items_;
};

} // namespace ondrila
