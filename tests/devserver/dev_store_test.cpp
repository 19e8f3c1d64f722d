#include "devserver/dev_store.h"
#include "devserver/store_schema.h"
#include "tests/core/audio/log_capture.h"
#include "tests/devserver/json_call.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// A server as the installed unit starts it: on the state folder, listening.
class Server {
public:
    explicit Server(const QString& folder)
    {
        QString error;
        m_server.setAcceptedTokens({DevServer::seededToken()});
        EXPECT_TRUE(m_server.keepStateIn(folder, error)) << error.toStdString();
        const DevServer::ListenResult listening = m_server.listen(0);
        EXPECT_TRUE(listening.ok());
        m_port = listening.port;
    }

    JsonAnswer call(const char* method, const QString& path, const QByteArray& body = {})
    {
        return jsonCall(m_port, method, path, body);
    }
    DevState& state() { return m_server.state(); }

private:
    DevServer m_server;
    quint16 m_port = 0;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString databasePath(const QString& folder)
{
    return folder + u'/' + DevStore::fileName();
}

// Runs the statements on the file through a connection of the test's own.
void runOn(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"dev-store-test"_s);
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        for (const QString& statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(u"dev-store-test"_s);
}

TEST(DevStoreTest, TheUsersDataOutlivesARestartOnTheSameStateFolder)
{
    const QTemporaryDir dir;
    const QString folder = dir.filePath(u"state"_s);
    {
        Server first(folder);
        ASSERT_EQ(first.call("POST", u"/v1/me/history"_s, R"({"kind":"dictate","output":"First words.","words":2,"audioMs":900})").status, 204);
        ASSERT_EQ(first.call("POST", u"/v1/me/history"_s,
                             R"({"kind":"edit","output":"Fixed.","words":1,"audioMs":0,"actionName":"Fix grammar","app":"Notes"})")
                      .status,
                  204);
        ASSERT_EQ(first.call("POST", u"/v1/me/actions"_s, R"({"name":"Pirate","instruction":"Talk like one.","symbol":"flag"})").status, 201);
        ASSERT_EQ(first.call("PATCH", u"/v1/me/actions/default-shorten"_s, R"({"enabled":false})").status, 200);
        ASSERT_EQ(first.call("PATCH", u"/v1/me/dictation"_s,
                             R"({"vocabulary":["Ondrila","Kubernetes"],"style":"custom","customInstruction":"Short."})")
                      .status,
                  200);
        ASSERT_EQ(first.call("PATCH", u"/v1/me/settings"_s, R"({"historyRetention":"year"})").status, 200);
        const QUrl checkout(first.call("POST", u"/v1/billing/checkout"_s, R"({"plan":"pro","interval":"year","returnTo":"app"})")
                                .json[u"url"_s]
                                .toString());
        first.call("GET", u"/billing/checkout/pay?"_s + checkout.query());
        ASSERT_EQ(first.state().accounts.front().planId, u"pro"_s);
    }

    Server restarted(folder);
    const QJsonArray history = restarted.call("GET", u"/v1/me/history?limit=10"_s).json[u"items"_s].toArray();
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0][u"output"_s], u"Fixed."_s);
    EXPECT_EQ(history[0][u"actionName"_s], u"Fix grammar"_s);
    EXPECT_EQ(history[0][u"app"_s], u"Notes"_s);
    EXPECT_EQ(history[1][u"output"_s], u"First words."_s);
    EXPECT_EQ(history[1][u"audioMs"_s], 900);

    const QJsonArray actions = restarted.call("GET", u"/v1/me/actions"_s).json[u"actions"_s].toArray();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[2][u"id"_s], u"default-shorten"_s);
    EXPECT_EQ(actions[2][u"enabled"_s], false);
    EXPECT_EQ(actions[4].toObject(), (QJsonObject{{u"id"_s, u"ua-3"_s}, {u"label"_s, u"Pirate"_s},
                                                 {u"instruction"_s, u"Talk like one."_s}, {u"symbol"_s, u"flag"_s},
                                                 {u"enabled"_s, true}}));

    const QJsonObject settings = restarted.call("GET", u"/v1/me/dictation"_s).json[u"settings"_s].toObject();
    EXPECT_EQ(settings, (QJsonObject{{u"vocabulary"_s, QJsonArray{u"Ondrila"_s, u"Kubernetes"_s}}, {u"style"_s, u"custom"_s},
                                     {u"customInstruction"_s, u"Short."_s}}));

    const QJsonObject me = restarted.call("GET", u"/v1/me"_s).json;
    EXPECT_EQ(me[u"plan"_s], u"pro"_s);
    EXPECT_EQ(me[u"subscription"_s][u"interval"_s], u"year"_s);
    EXPECT_EQ(me[u"settings"_s][u"historyRetention"_s], u"year"_s);
    EXPECT_EQ(me[u"usage"_s][u"words"_s], 3);
    EXPECT_EQ(me[u"stats"_s][u"audioMs"_s], 900);

    // New ids go on from the kept ones.
    ASSERT_EQ(restarted.call("POST", u"/v1/me/actions"_s, R"({"builtinId":"rephrase"})").json[u"id"_s], u"ua-5"_s);
}

// Each file the server cannot use is kept as it was beside the new one, and the log says why.
TEST(DevStoreTest, AFileTheServerCannotUseIsMovedAsideAndANewOneStarted)
{
    struct Row {
        const char* name;
        QStringList statements; // on a database the server wrote; none: the file is `bytes`
        QByteArray bytes;
        QString why; // empty: the reason may be any
    };
    const std::vector<Row> rows = {
        {"not a database", {}, "These are a user's notes, not a database.\n", u"it is not a database"_s},
        {"a few bytes, which SQLite would take for an empty database", {}, "{", u"it is not a database"_s},
        {"damaged", {}, {}, {}},
        {"a later server's", {u"PRAGMA user_version = 99"_s}, {},
         u"its schema version 99 is not one this server knows (it knows up to 1)"_s},
        {"another program's", {u"DROP TABLE accounts"_s, u"PRAGMA user_version = 0"_s}, {},
         u"it holds tables of another program"_s},
        {"a row it cannot read", {u"UPDATE accounts SET subscription = '[1'"_s}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QTemporaryDir dir;
        const QString path = databasePath(dir.path());
        {
            Server written(dir.path());
            written.state().userData.fillHistory(200, QDateTime::currentDateTimeUtc());
            ASSERT_EQ(written.call("PATCH", u"/v1/me/settings"_s, R"({"historyRetention":"year"})").status, 200);
        }
        if (!row.bytes.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(row.bytes);
        } else if (!row.statements.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(runOn(path, row.statements));
        } else { // pages past the first overwritten
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.seek(4096));
            file.write(QByteArray(4 * 4096, '\x5a'));
        }
        const QByteArray before = readFile(path);

        const test::LogCapture log("default");
        Server started(dir.path());
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join(u'\n').toStdString();
        const QString line = log.lines()[0];
        const QString prefix = u"warning: The database %1 cannot be used: %2"_s.arg(path, row.why);
        EXPECT_TRUE(line.startsWith(prefix)) << line.toStdString();
        const QStringList aside = QDir(dir.path()).entryList({DevStore::fileName() + u".unusable-*"_s}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(line.endsWith(u"It is kept as %1, and a new one is started."_s.arg(dir.filePath(aside[0]))))
            << line.toStdString();
        EXPECT_EQ(readFile(dir.filePath(aside[0])), before);

        // The new file is a new account's, and keeps what it is given.
        EXPECT_EQ(started.call("GET", u"/v1/me"_s).json[u"settings"_s][u"historyRetention"_s], u"forever"_s);
        EXPECT_TRUE(started.state().userData.history.isEmpty());
        ASSERT_EQ(started.call("PATCH", u"/v1/me/settings"_s, R"({"historyRetention":"week"})").status, 200);
        EXPECT_FALSE(readFile(path).isEmpty());
    }
}

// A change the database cannot take is answered with 500 and not kept in memory either.
TEST(DevStoreTest, AChangeThatCannotBeWrittenIsRefusedAndUndone)
{
    const QTemporaryDir dir;
    Server server(dir.path());
    const QString lock = u"dev-store-lock"_s;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, lock);
        database.setDatabaseName(databasePath(dir.path()));
        ASSERT_TRUE(database.open());
        ASSERT_TRUE(QSqlQuery(database).exec(u"BEGIN EXCLUSIVE"_s));

        const JsonAnswer refused = server.call("PATCH", u"/v1/me/dictation"_s, R"({"vocabulary":["Ondrila"]})");
        EXPECT_EQ(refused.status, 500);
        EXPECT_TRUE(server.state().userData.vocabulary.isEmpty());
        EXPECT_TRUE(server.call("GET", u"/v1/me/dictation"_s).json[u"settings"_s][u"vocabulary"_s].toArray().isEmpty());
        database.rollback();
        database.close();
    }
    QSqlDatabase::removeDatabase(lock);
    EXPECT_EQ(server.call("PATCH", u"/v1/me/dictation"_s, R"({"vocabulary":["Ondrila"]})").status, 200);
    EXPECT_EQ(server.state().userData.vocabulary, QStringList{u"Ondrila"_s});
}

TEST(DevStoreTest, StoreFileVerdicts)
{
    using Use = StoreFileVerdict::Use;
    struct Row {
        const char* name;
        StoreFileCheck check;
        Use use;
    };
    const std::vector<Row> rows = {
        {"unreadable", {.readable = false, .intact = false, .userVersion = 0, .hasTables = false}, Use::moveAside},
        {"damaged", {.readable = true, .intact = false, .userVersion = 2, .hasTables = true}, Use::moveAside},
        {"new and empty", {.readable = true, .intact = true, .userVersion = 0, .hasTables = false}, Use::start},
        {"another program's", {.readable = true, .intact = true, .userVersion = 0, .hasTables = true}, Use::moveAside},
        {"an earlier version", {.readable = true, .intact = true, .userVersion = 1, .hasTables = true}, Use::upgrade},
        {"the current version", {.readable = true, .intact = true, .userVersion = 2, .hasTables = true}, Use::asItIs},
        {"a later version", {.readable = true, .intact = true, .userVersion = 3, .hasTables = true}, Use::moveAside},
        {"a negative version", {.readable = true, .intact = true, .userVersion = -1, .hasTables = true}, Use::moveAside},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const StoreFileVerdict verdict = judgeStoreFile(row.check, 2);
        EXPECT_EQ(verdict.use, row.use);
        EXPECT_EQ(verdict.why.isEmpty(), row.use != Use::moveAside);
    }
}

} // namespace
} // namespace ondrila
