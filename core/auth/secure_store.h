#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace ondrila {

// A failure of the system's secret store, with the backend's status code and its text (never
// the secret).
class KeychainError : public std::runtime_error {
public:
    KeychainError(int status, const QString& detail);

    int status() const { return status_; }
    // "Ondrila couldn't use the keyring: <detail>"
    QString description() const { return QString::fromUtf8(what()); }

    friend bool operator==(const KeychainError& a, const KeychainError& b) { return a.status_ == b.status_; }

private:
    int status_;
};

// A small map from a key to secret bytes that survives restarts. The caller's thread never waits
// for the backend: a read resumes the caller on its own thread, a write returns at once.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    // The bytes under `key`, nullopt when there are none; what this store was last told to write
    // under `key` while that write has not landed yet. Throws KeychainError.
    virtual QCoro::Task<std::optional<QByteArray>> read(QString key) = 0;
    // Replaces what `key` holds; nullopt deletes it (deleting nothing succeeds). Writes land in
    // order, the latest of a key winning; one that fails is written again later.
    virtual void write(std::optional<QByteArray> bytes, QString key) = 0;
};

} // namespace ondrila
