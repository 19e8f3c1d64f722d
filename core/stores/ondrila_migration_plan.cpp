#include "core/stores/ondrila_migration_plan.h"

namespace ondrila::OndrilaMigrationPlan {

QList<const SchemaVersion*> schemas()
{
    return {&OndrilaSchemaV1::schema(), &OndrilaSchemaV2::schema(), &OndrilaSchemaV3::schema()};
}

QStringList stageStatements(const SchemaVersion& from, const SchemaVersion& to)
{
    QStringList statements;
    for (const ModelSpec& model : to.models) {
        const ModelSpec* before = from.model(model.name);
        if (!before) {
            statements.append(model.createTableSql());
            continue;
        }
        for (const ColumnSpec& column : model.columns) {
            if (!before->column(column.name))
                statements.append(model.addColumnSql(column));
        }
    }
    for (const ModelSpec& model : from.models) {
        if (!to.model(model.name))
            statements.append(QStringLiteral("DROP TABLE %1").arg(model.name));
    }
    return statements;
}

} // namespace ondrila::OndrilaMigrationPlan
