#pragma once

#include "core/api/quick_action.h"
#include "core/api/user_action.h"
#include "core/stores/cached_rows.h"

#include <QList>
#include <QString>

namespace ondrila {

// Reads and writes the cached Quick Actions of the local store's connection. Every write is one
// transaction: on failure nothing of it stays and the call answers false. Main thread only.
class ModelContext {
public:
    explicit ModelContext(QString connectionName) : connectionName_(std::move(connectionName)) {}

    // All rows sorted by position; empty when the read fails.
    QList<OndrilaSchemaV3::CachedAction> fetchActions() const;
    QList<OndrilaSchemaV3::CachedUserAction> fetchUserActions() const;

    // Makes the table hold the list at positions 0, 1, 2, …: rows of ids still listed are
    // updated in place, new ids are inserted, rows of ids no longer listed are deleted. An id
    // listed twice ends as one row with the later values.
    bool replaceActions(const QList<QuickAction>& actions) const;
    bool replaceUserActions(const QList<UserAction>& actions) const;
    bool deleteAllUserActions() const;

private:
    QString connectionName_;
};

} // namespace ondrila
