#pragma once

#include "core/api/json_decoding.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ondrila {

// The body of a spoken question.
struct AskRequest {
    std::optional<QString> context; // the text selected when the question was asked
    QString question;

    static AskRequest fromJson(const JsonReader& reader);
    // "context" only when there is one.
    QJsonObject toJson() const;

    friend bool operator==(const AskRequest&, const AskRequest&) = default;
};

} // namespace ondrila
