#include "core/stores/model_context.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace ondrila {
namespace {

using OndrilaSchemaV3::CachedAction;
using OndrilaSchemaV3::CachedUserAction;

// A text column never gets NULL: a null QString is stored as the empty text.
QVariant text(const QString& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant optionalText(const std::optional<QString>& value)
{
    return value ? text(*value) : QVariant(QMetaType::fromType<QString>());
}

std::optional<QString> optionalText(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

// Runs `write` in a transaction and commits it; rolls back when it or the commit fails.
template<typename Write>
bool inTransaction(const QString& connectionName, Write&& write)
{
    QSqlDatabase database = QSqlDatabase::database(connectionName, false);
    if (!database.isOpen() || !database.transaction())
        return false;
    if (write(database) && database.commit())
        return true;
    database.rollback();
    return false;
}

// Runs `upsert` for each element at its index, then deletes the rows whose ids were not listed.
template<typename T, typename Upsert>
bool replaceRows(QSqlDatabase& database, const QString& table, const QList<T>& list, Upsert&& upsert)
{
    QSqlQuery ids(database);
    if (!ids.exec(QStringLiteral("SELECT id FROM %1").arg(table)))
        return false;
    QSet<QString> leftOver;
    while (ids.next())
        leftOver.insert(ids.value(0).toString());

    for (qsizetype index = 0; index < list.size(); ++index) {
        if (!upsert(list[index], index))
            return false;
        leftOver.remove(list[index].id);
    }
    QSqlQuery remove(database);
    remove.prepare(QStringLiteral("DELETE FROM %1 WHERE id = :id").arg(table));
    for (const QString& id : std::as_const(leftOver)) {
        remove.bindValue(QStringLiteral(":id"), id);
        if (!remove.exec())
            return false;
    }
    return true;
}

} // namespace

QList<CachedAction> ModelContext::fetchActions() const
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    QList<CachedAction> rows;
    if (!query.exec(QStringLiteral("SELECT id, label, symbol, summary, category, isDefault, param, position "
                                   "FROM CachedAction ORDER BY position ASC")))
        return rows;
    while (query.next()) {
        CachedAction row;
        row.setId(query.value(0).toString());
        row.setLabel(query.value(1).toString());
        row.setSymbol(query.value(2).toString());
        row.setSummary(query.value(3).toString());
        row.setCategory(query.value(4).toString());
        row.setIsDefault(query.value(5).toLongLong() != 0);
        row.setParam(optionalText(query.value(6)));
        row.setPosition(query.value(7).toLongLong());
        rows.append(row);
    }
    return rows;
}

QList<CachedUserAction> ModelContext::fetchUserActions() const
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    QList<CachedUserAction> rows;
    if (!query.exec(QStringLiteral("SELECT id, builtinId, label, symbol, param, instruction, position, enabled "
                                   "FROM CachedUserAction ORDER BY position ASC")))
        return rows;
    while (query.next()) {
        CachedUserAction row;
        row.setId(query.value(0).toString());
        row.setBuiltinId(optionalText(query.value(1)));
        row.setLabel(query.value(2).toString());
        row.setSymbol(query.value(3).toString());
        row.setParam(optionalText(query.value(4)));
        row.setInstruction(optionalText(query.value(5)));
        row.setPosition(query.value(6).toLongLong());
        row.setEnabled(query.value(7).toLongLong() != 0);
        rows.append(row);
    }
    return rows;
}

bool ModelContext::replaceActions(const QList<QuickAction>& actions) const
{
    return inTransaction(connectionName_, [&actions](QSqlDatabase& database) {
        QSqlQuery upsert(database);
        upsert.prepare(QStringLiteral(
            "INSERT INTO CachedAction (id, label, symbol, summary, category, isDefault, param, position) "
            "VALUES (:id, :label, :symbol, :summary, :category, :isDefault, :param, :position) "
            "ON CONFLICT(id) DO UPDATE SET label = excluded.label, symbol = excluded.symbol, "
            "summary = excluded.summary, category = excluded.category, isDefault = excluded.isDefault, "
            "param = excluded.param, position = excluded.position"));
        return replaceRows(database, QStringLiteral("CachedAction"), actions,
                           [&upsert](const QuickAction& action, qsizetype index) {
                               const CachedAction row(action, index);
                               upsert.bindValue(QStringLiteral(":id"), text(row.id()));
                               upsert.bindValue(QStringLiteral(":label"), text(row.label()));
                               upsert.bindValue(QStringLiteral(":symbol"), text(row.symbol()));
                               upsert.bindValue(QStringLiteral(":summary"), text(row.summary()));
                               upsert.bindValue(QStringLiteral(":category"), text(row.category()));
                               upsert.bindValue(QStringLiteral(":isDefault"), row.isDefault() ? 1 : 0);
                               upsert.bindValue(QStringLiteral(":param"), optionalText(row.param()));
                               upsert.bindValue(QStringLiteral(":position"), row.position());
                               return upsert.exec();
                           });
    });
}

bool ModelContext::replaceUserActions(const QList<UserAction>& actions) const
{
    return inTransaction(connectionName_, [&actions](QSqlDatabase& database) {
        QSqlQuery upsert(database);
        upsert.prepare(QStringLiteral(
            "INSERT INTO CachedUserAction (id, builtinId, label, symbol, param, instruction, position, enabled) "
            "VALUES (:id, :builtinId, :label, :symbol, :param, :instruction, :position, :enabled) "
            "ON CONFLICT(id) DO UPDATE SET builtinId = excluded.builtinId, label = excluded.label, "
            "symbol = excluded.symbol, param = excluded.param, instruction = excluded.instruction, "
            "position = excluded.position, enabled = excluded.enabled"));
        return replaceRows(database, QStringLiteral("CachedUserAction"), actions,
                           [&upsert](const UserAction& action, qsizetype index) {
                               const CachedUserAction row(action, index);
                               upsert.bindValue(QStringLiteral(":id"), text(row.id()));
                               upsert.bindValue(QStringLiteral(":builtinId"), optionalText(row.builtinId()));
                               upsert.bindValue(QStringLiteral(":label"), text(row.label()));
                               upsert.bindValue(QStringLiteral(":symbol"), text(row.symbol()));
                               upsert.bindValue(QStringLiteral(":param"), optionalText(row.param()));
                               upsert.bindValue(QStringLiteral(":instruction"), optionalText(row.instruction()));
                               upsert.bindValue(QStringLiteral(":position"), row.position());
                               upsert.bindValue(QStringLiteral(":enabled"), row.enabled() ? 1 : 0);
                               return upsert.exec();
                           });
    });
}

bool ModelContext::deleteAllUserActions() const
{
    return inTransaction(connectionName_, [](QSqlDatabase& database) {
        QSqlQuery query(database);
        return query.exec(QStringLiteral("DELETE FROM CachedUserAction"));
    });
}

} // namespace ondrila
