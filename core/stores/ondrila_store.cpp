#include "core/stores/ondrila_store.h"

#include "core/stores/ondrila_migration_plan.h"

#include <QAtomicInteger>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

namespace ondrila {

struct OndrilaStoreOpener {
    static std::unique_ptr<OndrilaContainer> make(QString connectionName, bool inMemory)
    {
        return std::unique_ptr<OndrilaContainer>(new OndrilaContainer(std::move(connectionName), inMemory));
    }
};

namespace {

QString nextConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("ondrila-store-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

[[noreturn]] void fail(const QString& what, const QSqlError& error = {})
{
    const QString detail = error.isValid() ? QStringLiteral(": ") + error.text() : QString();
    throw LocalStoreError((what + detail).toStdString());
}

// Closes and forgets a connection that did not become a container.
class ConnectionGuard {
public:
    explicit ConnectionGuard(QString name) : name_(std::move(name)) {}
    ~ConnectionGuard()
    {
        if (name_.isEmpty())
            return;
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    QString release() { return std::exchange(name_, QString()); }

private:
    QString name_;
};

QSqlDatabase openConnection(const QString& name, const QString& databaseName)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(databaseName);
    if (!database.open())
        fail(QStringLiteral("cannot open the store"), database.lastError());
    return database;
}

int readUserVersion(const QSqlDatabase& database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        fail(QStringLiteral("not a store"), query.lastError());
    return query.value(0).toInt();
}

bool hasTables(const QSqlDatabase& database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
        fail(QStringLiteral("not a store"), query.lastError());
    return query.next();
}

// Runs the statements and sets the version in one transaction; nothing stays of a failure.
void runInTransaction(QSqlDatabase& database, const QStringList& statements, int userVersion)
{
    if (!database.transaction())
        fail(QStringLiteral("cannot begin a transaction"), database.lastError());
    QSqlQuery query(database);
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            const QSqlError error = query.lastError();
            database.rollback();
            fail(QStringLiteral("schema change failed"), error);
        }
    }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(userVersion)) || !database.commit()) {
        const QSqlError error = query.lastError().isValid() ? query.lastError() : database.lastError();
        database.rollback();
        fail(QStringLiteral("cannot record the schema version"), error);
    }
}

void createCurrentTables(QSqlDatabase& database)
{
    QStringList statements;
    for (const ModelSpec& model : OndrilaSchemaV3::schema().models)
        statements.append(model.createTableSql());
    runInTransaction(database, statements, OndrilaSchemaV3::schema().userVersion);
}

void migrate(QSqlDatabase& database, int fromVersion)
{
    const QList<const SchemaVersion*> schemas = OndrilaMigrationPlan::schemas();
    for (qsizetype index = 0; index + 1 < schemas.size(); ++index) {
        const SchemaVersion& from = *schemas[index];
        const SchemaVersion& to = *schemas[index + 1];
        if (from.userVersion < fromVersion)
            continue;
        runInTransaction(database, OndrilaMigrationPlan::stageStatements(from, to), to.userVersion);
    }
}

} // namespace

OndrilaContainer::OndrilaContainer(QString connectionName, bool inMemory)
    : connectionName_(std::move(connectionName))
    , inMemory_(inMemory)
{
}

OndrilaContainer::~OndrilaContainer()
{
    QSqlDatabase::database(connectionName_, false).close();
    QSqlDatabase::removeDatabase(connectionName_);
}

namespace OndrilaStore {

QString url(const QString& directory, const QString& dataFolder)
{
    if (dataFolder.isEmpty())
        throw LocalStoreError("no data folder");
    const QString folder = QDir(dataFolder).filePath(directory);
    if (!QDir().mkpath(folder))
        throw LocalStoreError("cannot create the store folder");
    return QDir(folder).filePath(QStringLiteral("Ondrila.store"));
}

std::unique_ptr<OndrilaContainer> container(const QString& filePath)
{
    const QString name = nextConnectionName();
    ConnectionGuard guard(name);
    QSqlDatabase database = openConnection(name, filePath);

    // Reads only, until the file is known to be a store this program can use.
    const int version = readUserVersion(database);
    const int current = OndrilaSchemaV3::schema().userVersion;
    if (version == 0) {
        if (hasTables(database))
            fail(QStringLiteral("a database that is not a store"));
        createCurrentTables(database);
    } else if (version < OndrilaSchemaV1::schema().userVersion || version > current) {
        fail(QStringLiteral("unknown store version %1").arg(version));
    } else if (version < current) {
        migrate(database, version);
    }
    return OndrilaStoreOpener::make(guard.release(), false);
}

std::unique_ptr<OndrilaContainer> inMemoryContainer()
{
    const QString name = nextConnectionName();
    ConnectionGuard guard(name);
    QSqlDatabase database = openConnection(name, QStringLiteral(":memory:"));
    createCurrentTables(database);
    return OndrilaStoreOpener::make(guard.release(), true);
}

std::unique_ptr<OndrilaContainer> openOrInMemory(const QString& bundleID, const QString& dataFolder)
{
    try {
        return container(url(bundleID, dataFolder));
    } catch (const LocalStoreError&) {
        return inMemoryContainer();
    }
}

} // namespace OndrilaStore

} // namespace ondrila
