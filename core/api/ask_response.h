#pragma once

#include "core/api/json_decoding.h"

#include <QJsonObject>
#include <QString>

namespace ondrila {

// A whole answer as one value (the answer normally arrives as streamed text).
struct AskResponse {
    QString answer{};

    static AskResponse fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const AskResponse&, const AskResponse&) = default;
};

} // namespace ondrila
