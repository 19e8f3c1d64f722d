#include "core/stores/schema_version.h"

#include <QStringList>

namespace ondrila {
namespace {

ColumnSpec uniqueText(const char* name)
{
    return {.name = QString::fromLatin1(name), .sqlType = QStringLiteral("TEXT"), .unique = true};
}

ColumnSpec text(const char* name, QString defaultSql = {})
{
    return {.name = QString::fromLatin1(name), .sqlType = QStringLiteral("TEXT"), .defaultSql = std::move(defaultSql)};
}

ColumnSpec optionalText(const char* name)
{
    return {.name = QString::fromLatin1(name), .sqlType = QStringLiteral("TEXT"), .optional = true};
}

ColumnSpec integer(const char* name, QString defaultSql = {})
{
    return {.name = QString::fromLatin1(name), .sqlType = QStringLiteral("INTEGER"), .defaultSql = std::move(defaultSql)};
}

ColumnSpec optionalInteger(const char* name)
{
    return {.name = QString::fromLatin1(name), .sqlType = QStringLiteral("INTEGER"), .optional = true};
}

// Booleans are stored as the integers 0 and 1; date-times as ISO 8601 text.
ModelSpec currentCachedAction()
{
    return {QStringLiteral("CachedAction"),
            {uniqueText("id"), text("label"), text("symbol"), text("summary", QStringLiteral("''")),
             text("category", QStringLiteral("'other'")), integer("isDefault", QStringLiteral("0")),
             optionalText("param"), integer("position")}};
}

ModelSpec cachedUserAction(bool withEnabled)
{
    ModelSpec model{QStringLiteral("CachedUserAction"),
                    {uniqueText("id"), optionalText("builtinId"), text("label"), text("symbol"),
                     optionalText("param"), optionalText("instruction"), integer("position")}};
    if (withEnabled)
        model.columns.append(integer("enabled", QStringLiteral("1")));
    return model;
}

QString columnDefinition(const ColumnSpec& column)
{
    QString definition = column.name + u' ' + column.sqlType;
    if (!column.optional)
        definition += QStringLiteral(" NOT NULL");
    if (column.unique)
        definition += QStringLiteral(" UNIQUE");
    if (!column.defaultSql.isEmpty())
        definition += QStringLiteral(" DEFAULT ") + column.defaultSql;
    return definition;
}

} // namespace

const ColumnSpec* ModelSpec::column(const QString& columnName) const
{
    for (const ColumnSpec& candidate : columns) {
        if (candidate.name == columnName)
            return &candidate;
    }
    return nullptr;
}

QString ModelSpec::createTableSql() const
{
    QStringList definitions;
    for (const ColumnSpec& column : columns)
        definitions.append(columnDefinition(column));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(name, definitions.join(QStringLiteral(", ")));
}

QString ModelSpec::addColumnSql(const ColumnSpec& column) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(name, columnDefinition(column));
}

const ModelSpec* SchemaVersion::model(const QString& modelName) const
{
    for (const ModelSpec& candidate : models) {
        if (candidate.name == modelName)
            return &candidate;
    }
    return nullptr;
}

const SchemaVersion& OndrilaSchemaV1::schema()
{
    static const SchemaVersion version{
        1, QStringLiteral("1.0.0"),
        {{QStringLiteral("CachedAction"),
          {uniqueText("id"), text("label"), text("symbol"), optionalText("param"), integer("position")}},
         {QStringLiteral("ActionPreference"),
          {uniqueText("actionID"), optionalInteger("position"), integer("isHidden")}},
         {QStringLiteral("PinnedAction"),
          {uniqueText("id"), text("label"), text("instruction"), text("symbol"), integer("position"),
           text("createdAt")}},
         {QStringLiteral("HistoryEntry"),
          {uniqueText("id"), text("kindRaw"), optionalText("input"), text("output"), integer("words"),
           integer("audioMs"), optionalText("appBundleID"), text("createdAt")}}}};
    return version;
}

const SchemaVersion& OndrilaSchemaV2::schema()
{
    static const SchemaVersion version{2, QStringLiteral("2.0.0"), {currentCachedAction(), cachedUserAction(false)}};
    return version;
}

const SchemaVersion& OndrilaSchemaV3::schema()
{
    static const SchemaVersion version{3, QStringLiteral("3.0.0"), {currentCachedAction(), cachedUserAction(true)}};
    return version;
}

} // namespace ondrila
