#pragma once

#include <QByteArray>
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

// A small map from a key to secret bytes that survives restarts. Safe to call from any thread;
// the calls are synchronous.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    // The bytes under `key`, nullopt when there are none. Throws KeychainError.
    virtual std::optional<QByteArray> read(const QString& key) = 0;
    // Replaces what `key` holds; nullopt deletes it (deleting nothing succeeds). Throws
    // KeychainError.
    virtual void write(const std::optional<QByteArray>& bytes, const QString& key) = 0;
};

} // namespace ondrila
