#pragma once

#include "devserver/stored_state.h"

#include <QSqlDatabase>

#include <optional>
#include <stdexcept>

namespace ondrila {

// A statement on the server's database failed; what() names it and SQLite's reason.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading and writing the rows of the server's database (store_schema.cpp's tables). Each throws
// StoreError when a statement fails; the caller holds the transaction.
namespace StoreTables {

// What the database keeps, none when it holds no account yet.
std::optional<StoredState> read(const QSqlDatabase& database);

void writeAccount(const QSqlDatabase& database, const StoredState::AccountRow& row);
void writeVocabulary(const QSqlDatabase& database, const QString& accountId, const QStringList& words);
void writeActions(const QSqlDatabase& database, const QString& accountId,
                  const std::optional<QList<QJsonObject>>& actions);
// Deletes the entries of `before` that `now` no longer has and adds those `now` has anew.
void writeHistory(const QSqlDatabase& database, const QString& accountId, const QList<QJsonObject>& before,
                  const QList<QJsonObject>& now);
void writeSessions(const QSqlDatabase& database, const std::vector<KeptSession>& sessions);

} // namespace StoreTables

} // namespace ondrila
