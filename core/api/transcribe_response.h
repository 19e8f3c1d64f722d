#pragma once

#include "core/api/json_decoding.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ondrila {

// The result of every transcription path.
struct TranscribeResponse {
    QString text;
    std::optional<QString> cleanText;
    qint64 words = 0;
    qint64 audioMs = 0;
    double confidence = 0.0;

    // "text" is required; the others read absent or null as none or 0.
    static TranscribeResponse fromJson(const JsonReader& reader);
    // All five keys; "cleanText" only when there is one.
    QJsonObject toJson() const;

    friend bool operator==(const TranscribeResponse&, const TranscribeResponse&) = default;
};

} // namespace ondrila
