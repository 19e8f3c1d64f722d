#pragma once

#include "core/stores/schema_version.h"

#include <QList>
#include <QStringList>

namespace ondrila::OndrilaMigrationPlan {

// Versions 1, 2 and 3, in this order.
QList<const SchemaVersion*> schemas();
// The statements of the lightweight stage from one version to the next, derived from the two
// schemas: new fields are added with their declared defaults, new models get their table, and
// the tables of models that end are dropped with their rows.
QStringList stageStatements(const SchemaVersion& from, const SchemaVersion& to);

} // namespace ondrila::OndrilaMigrationPlan
