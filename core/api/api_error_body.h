#pragma once

#include "core/api/json_decoding.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace ondrila {

// The server's explanation of a refusal: {"error": {"code", "message", "retryAfter"?}}.
struct APIErrorBody {
    struct Inner {
        QString code;
        QString message;
        std::optional<double> retryAfter; // seconds

        static Inner fromJson(const JsonReader& reader);
        QJsonObject toJson() const;

        friend bool operator==(const Inner&, const Inner&) = default;
    };

    Inner error;

    static APIErrorBody fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    // nullopt when the bytes are not an error body.
    static std::optional<APIErrorBody> decode(const QByteArray& body);

    friend bool operator==(const APIErrorBody&, const APIErrorBody&) = default;
};

} // namespace ondrila
