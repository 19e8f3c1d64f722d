#pragma once

#include "core/auth/auth_time.h"

#include <QByteArray>
#include <QString>

namespace ondrila {

// A browser sign-in that was started and waits for its callback, kept in the secure store under
// "pending-oauth".
struct PendingSignIn {
    QString provider; // the provider's text form, kept as read
    QString codeVerifier;
    QString state;
    AuthTime createdAt;

    // The stored form: compact JSON with "provider", "codeVerifier", "state" and "createdAt"
    // (seconds since 2001-01-01T00:00:00Z).
    QByteArray toJson() const;
    // Every key is required with its type; other keys are ignored. Throws JsonDecodingError.
    static PendingSignIn fromJson(const QByteArray& bytes);

    friend bool operator==(const PendingSignIn&, const PendingSignIn&) = default;
};

} // namespace ondrila
