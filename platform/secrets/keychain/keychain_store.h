#pragma once

#include "core/auth/secure_store.h"

#include <chrono>
#include <memory>

namespace ondrila {

// The secure store over the Secret Service (through QtKeychain): one item per key with the
// attributes service and account = the key, the bytes as its secret. The keychain jobs run on the
// process's keyring thread, one at a time in the order they were started; no caller waits on it.
// A write returns at once and lands after the writes before it; until it has landed, reads of its
// key answer its bytes. A write that failed is written again at the next write, when the Secret
// Service takes its name on the bus (it started, or another one took over), and at the end of the
// store or of the process. A read that
// gets no answer within its limit fails with KeychainError; the next read waits its own limit.
// Nothing is ever written in clear: with no Secret Service every call fails. A write replaces the
// item in one step, so another process never sees it missing.
class KeychainStore final : public SecureStore {
public:
    static constexpr std::chrono::milliseconds defaultReadLimit {1500};
    // How long the end of a store, and the end of the process, wait for their writes to land.
    static constexpr std::chrono::milliseconds landingLimit {3000};
    // How long the end of the process waits for the keyring thread to stop once the writes landed.
    static constexpr std::chrono::milliseconds threadStopLimit {500};

    // Every store sends what it has not stored yet once more, and returns.
    static void sendEveryWaiting();
    // As the process ends: sendEveryWaiting(), then waits up to landingLimit for it to land or fail.
    static void landBeforeExit();
    // Then, once: the keyring thread stops; false when it still runs after threadStopLimit. No
    // store may be used afterwards.
    static bool stopKeyringThread();

    // The program's service is "com.ondrila.app.auth".
    explicit KeychainStore(QString service, std::chrono::milliseconds readLimit = defaultReadLimit);
    // Sends what it has not stored yet once more and waits up to landingLimit for it to land or fail.
    ~KeychainStore() override;

    KeychainStore(const KeychainStore&) = delete;
    KeychainStore& operator=(const KeychainStore&) = delete;

    QCoro::Task<std::optional<QByteArray>> read(QString key) override;
    void write(std::optional<QByteArray> bytes, QString key) override;

private:
    class Writes;

    const QString service_;
    const std::chrono::milliseconds readLimit_;
    const std::shared_ptr<Writes> writes_;
};

} // namespace ondrila
