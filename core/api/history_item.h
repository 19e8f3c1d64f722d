#pragma once

#include "core/api/action_kind.h"
#include "core/api/json_decoding.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace ondrila {

// One stored history entry.
struct HistoryItem {
    QString id{};
    ActionKind kind = ActionKind::dictate;
    QString output{}; // the dictation, the edited text or the answer
    std::optional<QString> actionName{}; // the Quick Action that produced an edit
    std::optional<QString> app{};
    qint64 words = 0;
    qint64 audioMs = 0;
    QDateTime createdAt{};

    static HistoryItem fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const HistoryItem&, const HistoryItem&) = default;
};

// One page of entries, newest first as the server sends them.
struct HistoryPage {
    QList<HistoryItem> items{}; // entries that do not decode are left out
    std::optional<QString> nextBefore{}; // cursor of the next, older page; none at the end

    static HistoryPage fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const HistoryPage&, const HistoryPage&) = default;
};

// The body that records one entry; the server gives it its id and time.
struct NewHistoryEntry {
    ActionKind kind = ActionKind::dictate;
    QString output{};
    qint64 words = 0;
    qint64 audioMs = 0;
    std::optional<QString> actionName{};
    std::optional<QString> app{};

    static NewHistoryEntry fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const NewHistoryEntry&, const NewHistoryEntry&) = default;
};

} // namespace ondrila
