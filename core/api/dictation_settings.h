#pragma once

#include "core/api/json_decoding.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ondrila {

// The user's dictation preferences, shared by every computer the user signs in on.
struct DictationSettings {
    static inline const QString defaultStyleID = QStringLiteral("default");
    static inline const QString verbatimStyleID = QStringLiteral("verbatim");
    static inline const QString customStyleID = QStringLiteral("custom");

    QStringList vocabulary{}; // in the user's order
    QString style{};          // the id of a DictationStyle
    std::optional<QString> customInstruction{};

    static DictationSettings fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const DictationSettings&, const DictationSettings&) = default;
};

// One style the server offers.
struct DictationStyle {
    QString id{};
    QString name{};
    QString description{};
    std::optional<QString> example{};

    static DictationStyle fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const DictationStyle&, const DictationStyle&) = default;
};

// The answer of reading and of changing the preferences.
struct DictationPreferences {
    DictationSettings settings{};
    QList<DictationStyle> styles{}; // in server order; styles that do not decode are left out
    QString exampleSaid{};          // absent or null reads as empty

    static DictationPreferences fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const DictationPreferences&, const DictationPreferences&) = default;
};

// The body of a change: keys that are not written stay as they are on the server.
struct DictationPatch {
    std::optional<QStringList> vocabulary{}; // the whole new list
    std::optional<QString> style{};
    std::optional<QString> customInstruction{};
    bool clearCustomInstruction = false; // writes "customInstruction": null, whatever it holds

    QJsonObject toJson() const;

    friend bool operator==(const DictationPatch&, const DictationPatch&) = default;
};

} // namespace ondrila
