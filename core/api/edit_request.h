#pragma once

#include "core/api/json_decoding.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ondrila {

// The body of an edit. It names what to do in exactly one way: a built-in action of the
// catalogue (`action`, with `params` where it needs them), one of the user's actions
// (`actionId`), or a free instruction; the constructors build these three shapes.
struct EditRequest {
    // The extra input of a built-in action; always written as an object, {} when empty.
    struct Params {
        std::optional<QString> targetLanguage{};

        static Params fromJson(const JsonReader& reader);
        QJsonObject toJson() const;

        friend bool operator==(const Params&, const Params&) = default;
    };

    QString text{}; // the selected text to work on
    std::optional<QString> action{};   // catalogue id of a built-in action
    std::optional<QString> actionId{}; // id of an action the user wrote
    std::optional<Params> params{};
    std::optional<QString> instruction{};
    std::optional<QString> locale{}; // the user's language
    std::optional<QString> app{};    // the application the selection comes from

    static EditRequest builtIn(QString action, QString text, std::optional<Params> params,
                               std::optional<QString> locale, std::optional<QString> app);
    static EditRequest userAction(QString actionId, QString text, std::optional<QString> locale,
                                  std::optional<QString> app);
    static EditRequest freeInstruction(QString instruction, QString text,
                                       std::optional<QString> locale, std::optional<QString> app);

    static EditRequest fromJson(const JsonReader& reader);
    // "text", then each other key only when it is set; never a null.
    QJsonObject toJson() const;

    friend bool operator==(const EditRequest&, const EditRequest&) = default;
};

// The result of an edit.
struct EditResponse {
    QString text{};

    static EditResponse fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const EditResponse&, const EditResponse&) = default;
};

} // namespace ondrila
