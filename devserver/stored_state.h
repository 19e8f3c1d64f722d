#pragma once

#include "devserver/dev_state.h"
#include "devserver/kept_sessions.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ondrila {

// What the server's database holds of its state, as plain values: the account with its user's
// settings, plan and usage in one row, and the lists beside it. The catalogues, sign-in codes and
// checkout pages are not kept.
struct StoredState {
    struct AccountRow {
        DevAccount account;
        std::optional<QJsonObject> subscription;
        std::optional<QString> subscriptionId;
        QString style;
        std::optional<QString> customInstruction;
        QString historyRetention;
        qint64 wordsThisPeriod = 0;
        qint64 totalWords = 0;
        qint64 totalAudioMs = 0;
        int lastId = 0;

        friend bool operator==(const AccountRow&, const AccountRow&) = default;
    };

    AccountRow account;
    QStringList vocabulary;
    std::optional<QList<QJsonObject>> actions; // none while the user has no list of their own
    QList<QJsonObject> history;                // newest first
    std::vector<KeptSession> sessions;

    // What of `state` is kept: its first (and only) account's.
    static StoredState of(const DevState& state);
    // Puts the kept parts into `state`, leaving the rest as it is.
    void applyTo(DevState& state) const;

    friend bool operator==(const StoredState&, const StoredState&) = default;
};

} // namespace ondrila
