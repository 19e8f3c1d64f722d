#pragma once

#include "core/auth/auth_user.h"

#include <QMetaType>

#include <optional>

namespace ondrila {

// What the token session publishes: signed in as a user, or signed out.
struct AuthState {
    std::optional<AuthUser> user; // absent: signed out

    static AuthState signedIn(AuthUser user) { return {std::move(user)}; }
    static AuthState signedOut() { return {}; }

    bool isSignedIn() const { return user.has_value(); }

    friend bool operator==(const AuthState&, const AuthState&) = default;
};

} // namespace ondrila

Q_DECLARE_METATYPE(ondrila::AuthState)
