#pragma once

#include "core/api/json_decoding.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace ondrila {

using QueryItems = QList<QPair<QString, QString>>;

// The settings of one transcription; the server receives them as query items.
struct TranscribeConfig {
    enum class Purpose { dictate, instruction };

    qint64 sampleRate = 16000;
    qint64 channels = 1;
    QStringList languages;
    Purpose purpose = Purpose::dictate;
    bool raw = false;

    // Always the five items sampleRate, channels, language (the languages joined with ",", empty
    // when there are none), purpose and raw ("1" or "0"), in that order.
    QueryItems queryItems() const;

    static TranscribeConfig fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const TranscribeConfig&, const TranscribeConfig&) = default;
};

QString purposeName(TranscribeConfig::Purpose purpose);

} // namespace ondrila
