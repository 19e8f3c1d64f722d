#pragma once

#include "devserver/dev_state.h"
#include "devserver/stored_state.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace ondrila {

// The development server's state kept in an SQLite database in its state folder: the account,
// its user's Quick Actions list, dictation preferences, History, settings, plan and usage, and the
// sessions (refresh tokens as hashes only). The folder is made owner-only, the file is the
// owner's alone. A database file the server cannot use is moved aside, kept, and said in the log,
// and a new one started. Used on the thread that opens it.
class DevStore {
public:
    // The database's file name in the state folder.
    static QString fileName() { return QStringLiteral("ondrila-devserver.db"); }
    // An earlier server's file of its sessions in the state folder: a new database takes them,
    // once, and renames the file with ".imported" after it.
    static QString earlierSessionsFileName() { return QStringLiteral("sessions.json"); }

    ~DevStore();
    DevStore(const DevStore&) = delete;
    DevStore& operator=(const DevStore&) = delete;

    // Opens (or starts) the database in `folder`, making the folder when it is missing, and puts
    // what it keeps into `state`; a new database keeps `state` as it is. Null, with `error`, when
    // no database can be used there.
    static std::unique_ptr<DevStore> open(const QString& folder, DevState& state, QString& error);

    // Writes what changed in `state` since it was opened or last saved, in one transaction. False,
    // with a warning in the log, when it cannot; then nothing of the change is written.
    bool save(const DevState& state);
    // Puts what the database holds back into `state`: after a save that failed. Its sessions lose
    // their access tokens, so their clients refresh.
    void revert(DevState& state) const;

private:
    DevStore(QString connectionName, StoredState stored);
    // `mayMoveAside` is false for the new file that follows one moved aside.
    static std::unique_ptr<DevStore> open(const QString& folder, DevState& state, QString& error, bool mayMoveAside);
    QSqlDatabase database() const;
    // Writes `now` in one transaction: what differs from `before`, or all of it without one.
    bool write(const StoredState& now, const StoredState* before);

    QString m_connectionName;
    StoredState m_stored; // what the database holds
};

} // namespace ondrila
