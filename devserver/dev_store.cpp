#include "devserver/dev_store.h"

#include "devserver/kept_sessions.h"
#include "devserver/store_schema.h"
#include "devserver/store_tables.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace ondrila {
namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// One connection of its own to the file, closed and forgotten when it goes unless released.
class Connection {
public:
    explicit Connection(const QString& path)
        : m_name(QStringLiteral("ondrila-devserver-store-%1").arg(counter().fetchAndAddRelaxed(1) + 1))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
    }
    ~Connection() { close(); }

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    bool open(QString& error)
    {
        QSqlDatabase opened = database();
        if (!opened.open())
            error = opened.lastError().text();
        return opened.isOpen();
    }
    void close()
    {
        if (m_name.isEmpty())
            return;
        database().close();
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
    }
    QString release() { return std::exchange(m_name, QString()); }

private:
    static QAtomicInteger<int>& counter()
    {
        static QAtomicInteger<int> value;
        return value;
    }

    QString m_name;
};

// Makes the folder owner-only when it is missing, its parents as the user's defaults make them.
bool makeFolder(const QString& folder, QString& error)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    if (info.exists())
        error = QStringLiteral("%1 is not a folder").arg(folder);
    else if (!QDir().mkpath(info.absolutePath())
             || !QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        error = QStringLiteral("cannot make the folder %1").arg(folder);
    return error.isEmpty();
}

// Makes the file owner-only, new and empty when it is missing, before SQLite writes to it (its
// journal takes the file's mode).
bool makeOwnerOnlyFile(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.exists() && !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile))
        error = QStringLiteral("cannot make %1: %2").arg(path, file.errorString());
    else if (!file.setPermissions(kOwnerOnlyFile))
        error = QStringLiteral("cannot make %1 the owner's alone: %2").arg(path, file.errorString());
    return error.isEmpty();
}

// Whether the file is empty or begins as an SQLite database does: SQLite itself takes a file of a
// few bytes of anything for an empty database.
bool looksLikeDatabase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.size() == 0 || file.read(16) == QByteArrayView("SQLite format 3\0", 16);
}

StoreFileCheck checkFile(const QSqlDatabase& database)
{
    StoreFileCheck check;
    QSqlQuery query(database);
    if (!looksLikeDatabase(database.databaseName()) || !query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
        return check;
    check.readable = true;
    check.intact = query.value(0).toString() == u"ok";
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
        check.userVersion = query.value(0).toInt();
    check.hasTables =
        query.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))
        && query.next();
    return check;
}

// Takes the file from `version` to the current schema, each step in a transaction of its own.
void upgrade(QSqlDatabase database, int version)
{
    for (; version < StoreSchema::currentVersion(); ++version) {
        if (!database.transaction())
            throw StoreError(database.lastError().text().toStdString());
        QSqlQuery query(database);
        QStringList statements = StoreSchema::stepFrom(version);
        statements.append(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        for (const QString& statement : statements) {
            if (!query.exec(statement)) {
                const QString why = query.lastError().text();
                database.rollback();
                throw StoreError(QStringLiteral("\"%1\" failed: %2").arg(statement, why).toStdString());
            }
        }
        if (!database.commit()) {
            const QString why = database.lastError().text();
            database.rollback();
            throw StoreError(why.toStdString());
        }
    }
}

// Renames the file, and first the journal SQLite may have left beside it (which would otherwise
// be played into the new file), to "<file>.unusable-<time>"; the new name, or empty when it cannot.
QString moveAside(const QString& path)
{
    const QString aside =
        path + QStringLiteral(".unusable-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    for (const QString& journal : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(path + journal) && !QFile::rename(path + journal, aside + journal))
            return {};
    }
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace

DevStore::DevStore(QString connectionName, StoredState stored)
    : m_connectionName(std::move(connectionName))
    , m_stored(std::move(stored))
{
}

DevStore::~DevStore()
{
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase DevStore::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

std::unique_ptr<DevStore> DevStore::open(const QString& folder, DevState& state, QString& error)
{
    return open(folder, state, error, true);
}

std::unique_ptr<DevStore> DevStore::open(const QString& folder, DevState& state, QString& error, bool mayMoveAside)
{
    const QString path = QDir(folder).filePath(fileName());
    if (!makeFolder(folder, error) || !makeOwnerOnlyFile(path, error))
        return nullptr;
    Connection connection(path);
    if (!connection.open(error)) {
        error = QStringLiteral("cannot open %1: %2").arg(path, error);
        return nullptr;
    }

    const StoreFileCheck check = checkFile(connection.database());
    const StoreFileVerdict verdict = judgeStoreFile(check, StoreSchema::currentVersion());
    QString unusable = verdict.why;
    std::optional<StoredState> stored;
    if (verdict.use != StoreFileVerdict::Use::moveAside) {
        try {
            upgrade(connection.database(), check.userVersion);
        } catch (const StoreError& failure) {
            // The file stays as it is: a full disk must not cost the user their data.
            error = QStringLiteral("cannot bring %1 to the current schema: %2").arg(path, QString::fromStdString(failure.what()));
            return nullptr;
        }
        try {
            stored = StoreTables::read(connection.database());
        } catch (const StoreError& failure) {
            unusable = QStringLiteral("its rows cannot be read (%1)").arg(QString::fromStdString(failure.what()));
        }
    }
    if (!unusable.isEmpty()) {
        connection.close();
        const QString aside = mayMoveAside ? moveAside(path) : QString();
        if (aside.isEmpty()) {
            error = QStringLiteral("%1 cannot be used (%2) and cannot be moved aside").arg(path, unusable);
            return nullptr;
        }
        qWarning().noquote() << QStringLiteral("The database %1 cannot be used: %2. It is kept as %3, and a new one is started.")
                                    .arg(path, unusable, aside);
        return open(folder, state, error, false);
    }

    std::unique_ptr<DevStore> store(new DevStore(connection.release(), stored.value_or(StoredState{})));
    if (stored) {
        stored->applyTo(state);
        return store;
    }
    // A new database keeps the state as it is, with the sessions an earlier server kept.
    const QString earlierSessions = QDir(folder).filePath(earlierSessionsFileName());
    const bool importing = QFile::exists(earlierSessions);
    if (importing)
        state.sessions.restore(readKeptSessions(earlierSessions));
    if (!store->write(StoredState::of(state), nullptr)) {
        error = QStringLiteral("cannot write the new database %1").arg(path);
        return nullptr;
    }
    if (importing && !QFile::rename(earlierSessions, earlierSessions + QStringLiteral(".imported")))
        qWarning().noquote() << QStringLiteral("%1 cannot be renamed after its sessions were taken.").arg(earlierSessions);
    return store;
}

bool DevStore::save(const DevState& state)
{
    const StoredState now = StoredState::of(state);
    return now == m_stored || write(now, &m_stored);
}

void DevStore::revert(DevState& state) const
{
    m_stored.applyTo(state);
}

bool DevStore::write(const StoredState& now, const StoredState* before)
{
    QSqlDatabase database = this->database();
    const QString& accountId = now.account.account.id;
    try {
        if (!database.transaction())
            throw StoreError(database.lastError().text().toStdString());
        if (!before || now.account != before->account)
            StoreTables::writeAccount(database, now.account);
        if (!before || now.vocabulary != before->vocabulary)
            StoreTables::writeVocabulary(database, accountId, now.vocabulary);
        if (!before || now.actions != before->actions)
            StoreTables::writeActions(database, accountId, now.actions);
        if (!before || now.history != before->history)
            StoreTables::writeHistory(database, accountId, before ? before->history : QList<QJsonObject>(), now.history);
        if (!before || now.sessions != before->sessions)
            StoreTables::writeSessions(database, now.sessions);
        if (!database.commit())
            throw StoreError(database.lastError().text().toStdString());
    } catch (const StoreError& failure) {
        database.rollback();
        qWarning().noquote() << QStringLiteral("Cannot keep a change in %1: %2")
                                    .arg(database.databaseName(), QString::fromStdString(failure.what()));
        return false;
    }
    m_stored = now;
    return true;
}

} // namespace ondrila
