#pragma once

#include "core/auth/secure_store.h"


namespace ondrila {

// The secure store over the Secret Service (through QtKeychain): one item per key with the
// attributes service and account = the key, the bytes as its secret. The keychain jobs run one at
// a time on the process's keyring thread, which has its own event loop; read and write block the
// caller until their job has ended (no event loop runs on the caller's thread meanwhile). Nothing is ever written in
// clear: with no Secret Service every call fails with KeychainError. A write replaces the item
// in one step, so another process never sees it missing.
class KeychainStore final : public SecureStore {
public:
    // The program's service is "com.ondrila.app.auth".
    explicit KeychainStore(QString service);

    std::optional<QByteArray> read(const QString& key) override;
    void write(const std::optional<QByteArray>& bytes, const QString& key) override;

private:
    const QString service_;
};

} // namespace ondrila
