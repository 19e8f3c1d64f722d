#pragma once

#include "core/auth/secure_store.h"

#include <chrono>

namespace ondrila {

// The secure store over the Secret Service (through QtKeychain): one item per key with the
// attributes service and account = the key, the bytes as its secret. The keychain jobs run one at
// a time on the process's keyring thread, which has its own event loop; read and write wait for
// their job at most `limit` (no event loop runs on the caller's thread meanwhile). A job that
// outlives its wait fails with KeychainError and runs on; until it ends, every call fails at once.
// Nothing is ever written in clear: with no Secret Service every call fails with KeychainError.
// A write replaces the item in one step, so another process never sees it missing.
class KeychainStore final : public SecureStore {
public:
    static constexpr std::chrono::milliseconds defaultLimit {1500};

    // The program's service is "com.ondrila.app.auth".
    explicit KeychainStore(QString service, std::chrono::milliseconds limit = defaultLimit);

    std::optional<QByteArray> read(const QString& key) override;
    void write(const std::optional<QByteArray>& bytes, const QString& key) override;

private:
    const QString service_;
    const std::chrono::milliseconds limit_;
};

} // namespace ondrila
