#include "core/stores/ondrila_store.h"

#include "core/stores/cached_rows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// Schema 1 as a file of that version was written.
const QStringList kVersion1Tables = {
    u"CREATE TABLE CachedAction (id TEXT NOT NULL UNIQUE, label TEXT NOT NULL, symbol TEXT NOT NULL, "
    u"param TEXT, position INTEGER NOT NULL)"_s,
    u"CREATE TABLE ActionPreference (actionID TEXT NOT NULL UNIQUE, position INTEGER, isHidden INTEGER NOT NULL)"_s,
    u"CREATE TABLE PinnedAction (id TEXT NOT NULL UNIQUE, label TEXT NOT NULL, instruction TEXT NOT NULL, "
    u"symbol TEXT NOT NULL, position INTEGER NOT NULL, createdAt TEXT NOT NULL)"_s,
    u"CREATE TABLE HistoryEntry (id TEXT NOT NULL UNIQUE, kindRaw TEXT NOT NULL, input TEXT, output TEXT NOT NULL, "
    u"words INTEGER NOT NULL, audioMs INTEGER NOT NULL, appBundleID TEXT, createdAt TEXT NOT NULL)"_s,
};

const QStringList kVersion2Tables = {
    u"CREATE TABLE CachedAction (id TEXT NOT NULL UNIQUE, label TEXT NOT NULL, symbol TEXT NOT NULL, "
    u"summary TEXT NOT NULL DEFAULT '', category TEXT NOT NULL DEFAULT 'other', isDefault INTEGER NOT NULL DEFAULT 0, "
    u"param TEXT, position INTEGER NOT NULL)"_s,
    u"CREATE TABLE CachedUserAction (id TEXT NOT NULL UNIQUE, builtinId TEXT, label TEXT NOT NULL, "
    u"symbol TEXT NOT NULL, param TEXT, instruction TEXT, position INTEGER NOT NULL)"_s,
};

// A database file of our own making, reached through a connection of its own.
class Fixture {
public:
    explicit Fixture(const QString& path) : name_(u"fixture-"_s + path)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, name_);
        database.setDatabaseName(path);
        EXPECT_TRUE(database.open());
    }
    ~Fixture()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }

    void run(const QStringList& statements)
    {
        QSqlQuery query(QSqlDatabase::database(name_));
        for (const QString& statement : statements)
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QVariant value(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(name_));
        EXPECT_TRUE(query.exec(sql) && query.next()) << sql.toStdString();
        return query.value(0);
    }
    QList<QVariantList> rows(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(name_));
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        QList<QVariantList> rows;
        while (query.next()) {
            QVariantList row;
            for (int column = 0; column < query.record().count(); ++column)
                row.append(query.value(column));
            rows.append(row);
        }
        return rows;
    }
    // name, type, notnull, default of each column, in table order.
    QStringList columns(const QString& table)
    {
        QStringList columns;
        for (const QVariantList& row : rows(u"PRAGMA table_info(%1)"_s.arg(table)))
            columns.append(u"%1 %2 %3 %4"_s.arg(row[1].toString(), row[2].toString(), row[3].toString(),
                                               row[4].isNull() ? u"-"_s : row[4].toString()));
        return columns;
    }
    QStringList tables()
    {
        QStringList names;
        for (const QVariantList& row : rows(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s))
            names.append(row[0].toString());
        return names;
    }

private:
    QString name_;
};

QByteArray checksum(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class OndrilaStoreTest : public ::testing::Test {
protected:
    QString storePath() { return OndrilaStore::url(u"com.ondrila.app"_s, dir.path()); }

    QTemporaryDir dir;
};

TEST_F(OndrilaStoreTest, AFirstLaunchCreatesTheFolderAndEmptyVersion3Tables)
{
    const QString path = storePath();
    EXPECT_EQ(path, dir.filePath(u"com.ondrila.app/Ondrila.store"_s));
    EXPECT_TRUE(QDir(dir.filePath(u"com.ondrila.app"_s)).exists());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(storePath(), path); // an existing folder is no error

    const auto container = OndrilaStore::container(path);
    EXPECT_FALSE(container->isInMemory());
    EXPECT_TRUE(container->mainContext().fetchActions().isEmpty());

    Fixture file(path);
    EXPECT_EQ(file.value(u"PRAGMA user_version"_s).toInt(), 3);
    EXPECT_EQ(file.tables(), (QStringList{u"CachedAction"_s, u"CachedUserAction"_s}));
    EXPECT_EQ(file.columns(u"CachedAction"_s),
              (QStringList{u"id TEXT 1 -"_s, u"label TEXT 1 -"_s, u"symbol TEXT 1 -"_s, u"summary TEXT 1 ''"_s,
                           u"category TEXT 1 'other'"_s, u"isDefault INTEGER 1 0"_s, u"param TEXT 0 -"_s,
                           u"position INTEGER 1 -"_s}));
    EXPECT_EQ(file.columns(u"CachedUserAction"_s),
              (QStringList{u"id TEXT 1 -"_s, u"builtinId TEXT 0 -"_s, u"label TEXT 1 -"_s, u"symbol TEXT 1 -"_s,
                           u"param TEXT 0 -"_s, u"instruction TEXT 0 -"_s, u"position INTEGER 1 -"_s,
                           u"enabled INTEGER 1 1"_s}));
}

TEST_F(OndrilaStoreTest, AVersion1FileKeepsItsCachedActionsAndLosesTheOtherTables)
{
    const QString path = storePath();
    {
        Fixture file(path);
        file.run(kVersion1Tables);
        file.run({u"INSERT INTO CachedAction (id, label, symbol, param, position) VALUES "
                  u"('translate', 'Translate', 'globe', 'targetLanguage', 0), ('fix', 'Fix', 'wand', NULL, 1)"_s,
                  u"INSERT INTO ActionPreference (actionID, position, isHidden) VALUES ('fix', NULL, 1)"_s,
                  u"INSERT INTO PinnedAction (id, label, instruction, symbol, position, createdAt) VALUES "
                  u"('8d1f', 'Mine', 'Do it', 'star', 0, '2024-01-01T00:00:00Z')"_s,
                  u"INSERT INTO HistoryEntry (id, kindRaw, input, output, words, audioMs, appBundleID, createdAt) "
                  u"VALUES ('77aa', 'edit', 'in', 'out', 2, 900, 'org.example', '2024-01-01T00:00:00Z')"_s,
                  u"PRAGMA user_version = 1"_s});
    }
    const auto container = OndrilaStore::container(path);

    const QList<QuickAction> expected = {
        {.id = u"translate"_s, .label = u"Translate"_s, .symbol = u"globe"_s, .summary = u""_s,
         .category = QuickAction::Category::other, .isDefault = false, .param = QuickAction::Param::targetLanguage},
        {.id = u"fix"_s, .label = u"Fix"_s, .symbol = u"wand"_s, .summary = u""_s,
         .category = QuickAction::Category::other, .isDefault = false, .param = std::nullopt},
    };
    QList<QuickAction> cached;
    for (const auto& row : container->mainContext().fetchActions())
        cached.append(row.toQuickAction());
    EXPECT_EQ(cached, expected);
    EXPECT_TRUE(container->mainContext().fetchUserActions().isEmpty());

    Fixture file(path);
    EXPECT_EQ(file.value(u"PRAGMA user_version"_s).toInt(), 3);
    EXPECT_EQ(file.tables(), (QStringList{u"CachedAction"_s, u"CachedUserAction"_s}));
    // Migrated columns come after the old ones; every statement names its columns.
    EXPECT_EQ(file.columns(u"CachedAction"_s).join(u", "_s),
              u"id TEXT 1 -, label TEXT 1 -, symbol TEXT 1 -, param TEXT 0 -, position INTEGER 1 -, "
              u"summary TEXT 1 '', category TEXT 1 'other', isDefault INTEGER 1 0"_s);
    EXPECT_TRUE(container->mainContext().replaceActions(expected));
}

TEST_F(OndrilaStoreTest, AVersion2FileReadsItsUserActionsEnabled)
{
    const QString path = storePath();
    {
        Fixture file(path);
        file.run(kVersion2Tables);
        file.run({u"INSERT INTO CachedAction (id, label, symbol, summary, category, isDefault, param, position) "
                  u"VALUES ('fix', 'Fix', 'wand', 'Fixes it.', 'fix', 1, NULL, 0)"_s,
                  u"INSERT INTO CachedUserAction (id, builtinId, label, symbol, param, instruction, position) VALUES "
                  u"('ua-1', 'fix', 'Fix', 'wand', NULL, NULL, 0), ('ua-2', NULL, 'Pirate', 'star', NULL, 'Arr', 1)"_s,
                  u"PRAGMA user_version = 2"_s});
    }
    const auto container = OndrilaStore::container(path);
    const auto userRows = container->mainContext().fetchUserActions();
    ASSERT_EQ(userRows.size(), 2);
    EXPECT_TRUE(userRows[0].enabled());
    EXPECT_TRUE(userRows[1].enabled());
    EXPECT_EQ(userRows[1].instruction(), u"Arr"_s);
    const auto actionRows = container->mainContext().fetchActions();
    ASSERT_EQ(actionRows.size(), 1);
    EXPECT_EQ(actionRows[0].toQuickAction().summary, u"Fixes it."_s);
    EXPECT_EQ(actionRows[0].toQuickAction().category, QuickAction::Category::fix);
}

TEST_F(OndrilaStoreTest, AFailingStageLeavesTheFileAtItsOldVersion)
{
    const QString path = storePath();
    {
        Fixture file(path);
        file.run({kVersion1Tables[0], kVersion1Tables[2], kVersion1Tables[3], u"PRAGMA user_version = 1"_s});
    }
    // Dropping the missing ActionPreference table fails the first stage.
    EXPECT_THROW(OndrilaStore::container(path), LocalStoreError);

    Fixture file(path);
    EXPECT_EQ(file.value(u"PRAGMA user_version"_s).toInt(), 1);
    EXPECT_EQ(file.columns(u"CachedAction"_s).size(), 5);
    EXPECT_TRUE(file.tables().contains(u"PinnedAction"_s));
    EXPECT_FALSE(file.tables().contains(u"CachedUserAction"_s));
}

TEST_F(OndrilaStoreTest, AnUnusableFileGivesTheInMemoryStoreAndStaysUntouched)
{
    const struct {
        const char* name;
        std::function<void(const QString&)> write;
    } rows[] = {
        {"not a database",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray("SQLite format 2\0 but not really", 32) + QByteArray(4000, '\x5a'));
         }},
        {"a newer version",
         [](const QString& path) {
             Fixture file(path);
             file.run(kVersion2Tables);
             file.run({u"PRAGMA user_version = 4"_s});
         }},
        {"tables but no version",
         [](const QString& path) {
             Fixture file(path);
             file.run({u"CREATE TABLE Notes (body TEXT)"_s});
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir data;
        const QString path = OndrilaStore::url(u"com.ondrila.app"_s, data.path());
        row.write(path);
        const QByteArray before = checksum(path);

        for (int launch = 0; launch < 2; ++launch) {
            const auto container = OndrilaStore::openOrInMemory(u"com.ondrila.app"_s, data.path());
            EXPECT_TRUE(container->isInMemory());
            EXPECT_TRUE(container->mainContext().replaceActions({QuickAction{.id = u"fix"_s}}));
            EXPECT_EQ(container->mainContext().fetchActions().size(), 1);
        }
        EXPECT_EQ(checksum(path), before);
        EXPECT_FALSE(QFile::exists(path + u"-journal"_s));
    }
}

TEST_F(OndrilaStoreTest, AFileWhereTheFolderShouldBeGivesTheInMemoryStore)
{
    const QString blocker = dir.filePath(u"com.ondrila.app"_s);
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a plain file");
    }
    const QByteArray before = checksum(blocker);
    EXPECT_THROW(OndrilaStore::url(u"com.ondrila.app"_s, dir.path()), LocalStoreError);
    const auto container = OndrilaStore::openOrInMemory(u"com.ondrila.app"_s, dir.path());
    EXPECT_TRUE(container->isInMemory());
    EXPECT_EQ(checksum(blocker), before);
}

TEST_F(OndrilaStoreTest, CachingUpdatesRowsInPlaceAndTheLaterOfTwoEqualIdsWins)
{
    const QString path = storePath();
    const auto container = OndrilaStore::container(path);
    const ModelContext context = container->mainContext();
    const QuickAction fix{.id = u"fix"_s, .label = u"Fix"_s};
    const QuickAction tone{.id = u"tone"_s, .label = u"Tone"_s};
    const QuickAction gone{.id = u"gone"_s, .label = u"Gone"_s};
    ASSERT_TRUE(context.replaceActions({fix, tone, gone}));
    Fixture file(path);
    const qint64 fixRow = file.value(u"SELECT rowid FROM CachedAction WHERE id = 'fix'"_s).toLongLong();

    QuickAction renamed = fix;
    renamed.label = u"Fix it"_s;
    ASSERT_TRUE(context.replaceActions({tone, fix, renamed}));
    EXPECT_EQ(file.value(u"SELECT rowid FROM CachedAction WHERE id = 'fix'"_s).toLongLong(), fixRow);
    EXPECT_EQ(file.rows(u"SELECT id, label, position FROM CachedAction ORDER BY position"_s),
              (QList<QVariantList>{{u"tone"_s, u"Tone"_s, 0}, {u"fix"_s, u"Fix it"_s, 2}}));
}

TEST_F(OndrilaStoreTest, StoredTextsReadBackByTheExactRawValues)
{
    const QString path = storePath();
    const auto container = OndrilaStore::container(path);
    {
        Fixture file(path);
        file.run({u"INSERT INTO CachedAction (id, label, symbol, summary, category, isDefault, param, position) VALUES "
                  u"('a', 'A', 's', '', 'Fix', 0, 'TargetLanguage', 0), ('b', 'B', 's', '', '', 1, 'targetLanguage', 1), "
                  u"('c', 'C', 's', '', 'reply', 0, NULL, 2)"_s});
    }
    const auto rows = container->mainContext().fetchActions();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toQuickAction().category, QuickAction::Category::other);
    EXPECT_EQ(rows[0].toQuickAction().param, std::nullopt);
    EXPECT_EQ(rows[1].toQuickAction().category, QuickAction::Category::other);
    EXPECT_EQ(rows[1].toQuickAction().param, QuickAction::Param::targetLanguage);
    EXPECT_EQ(rows[2].toQuickAction().category, QuickAction::Category::reply);
}

TEST(CachedRowsTest, EveryWriteNotifiesAndUpdateKeepsTheId)
{
    const QuickAction action{.id = u"fix"_s, .label = u"Fix"_s, .symbol = u"wand"_s};
    QStringList written;
    OndrilaSchemaV3::CachedAction row(action, 0, [&written](QStringView field) { written.append(field.toString()); });
    written.clear();
    QuickAction other = action;
    other.id = u"other"_s;
    row.update(other, 0); // the same values again
    EXPECT_EQ(written, (QStringList{u"label"_s, u"symbol"_s, u"summary"_s, u"category"_s, u"isDefault"_s,
                                    u"param"_s, u"position"_s}));
    EXPECT_EQ(row.id(), u"fix"_s);

    const UserAction off{.id = u"ua"_s, .builtinId = std::nullopt, .label = u"L"_s, .symbol = u"s"_s,
                         .param = std::nullopt, .instruction = u"i"_s, .enabled = false};
    EXPECT_FALSE(OndrilaSchemaV3::CachedUserAction(off, 3).enabled());
    EXPECT_EQ(OndrilaSchemaV3::CachedUserAction(off, 3).toUserAction(), off);
}

} // namespace
} // namespace ondrila
