#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// The signed-in account as the token answers describe it.
struct AuthUser {
    QString id;
    std::optional<QString> email;

    friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

} // namespace ondrila
