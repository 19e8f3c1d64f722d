#pragma once

#include "core/api/json_decoding.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ondrila {

// The one-time code of a browser sign-in and the verifier of the pending sign-in.
struct HandoffRedeemRequest {
    QString code{};
    QString verifier{};

    static HandoffRedeemRequest fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const HandoffRedeemRequest&, const HandoffRedeemRequest&) = default;
};

// The new session.
struct HandoffRedeemResponse {
    struct User {
        QString id{};
        std::optional<QString> email{};

        static User fromJson(const JsonReader& reader);
        QJsonObject toJson() const;

        friend bool operator==(const User&, const User&) = default;
    };

    QString accessToken{};
    QString refreshToken{};
    double expiresIn = 0.0; // seconds from the reply; any JSON number
    User user{};

    static HandoffRedeemResponse fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const HandoffRedeemResponse&, const HandoffRedeemResponse&) = default;
};

} // namespace ondrila
