#pragma once

#include <QList>
#include <QString>

namespace ondrila {

// One stored field of a model: its column in the model's table.
struct ColumnSpec {
    QString name;
    QString sqlType;     // "TEXT" or "INTEGER"
    bool optional = false;
    QString defaultSql{}; // the declared default as an SQL literal; empty when none
    bool unique = false;  // only the first field of a model

    friend bool operator==(const ColumnSpec&, const ColumnSpec&) = default;
};

// One model: a table named after it, its fields in declaration order.
struct ModelSpec {
    QString name;
    QList<ColumnSpec> columns;

    const ColumnSpec* column(const QString& columnName) const;
    QString createTableSql() const;
    // "ALTER TABLE … ADD COLUMN …" for one of this model's columns.
    QString addColumnSql(const ColumnSpec& column) const;
};

// A version of the local store's schema; `userVersion` is what the file's user_version holds.
struct SchemaVersion {
    int userVersion = 0;
    QString versionIdentifier; // "major.minor.patch"
    QList<ModelSpec> models;

    const ModelSpec* model(const QString& modelName) const;
};

namespace OndrilaSchemaV1 {
// CachedAction, ActionPreference, PinnedAction, HistoryEntry.
const SchemaVersion& schema();
}
namespace OndrilaSchemaV2 {
// CachedAction, CachedUserAction without `enabled`.
const SchemaVersion& schema();
}
namespace OndrilaSchemaV3 {
// CachedAction, CachedUserAction.
const SchemaVersion& schema();
}

} // namespace ondrila
