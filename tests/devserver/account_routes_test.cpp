#include "devserver/dev_server.h"
#include "tests/devserver/json_call.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

using Answer = JsonAnswer;

class AccountRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok());
        port = listening.port;
    }

    Answer call(const char* method, const QString& path, const QByteArray& body = {}, bool authorized = true)
    {
        return jsonCall(port, method, path, body, authorized);
    }

    DevServer server;
    quint16 port = 0;
};

TEST_F(AccountRoutesTest, EveryRouteWantsTheBearerToken)
{
    server.state().userData.addSamples();
    const std::vector<std::pair<const char*, QString>> routes = {
        {"GET", u"/v1/me"_s},           {"PATCH", u"/v1/me/settings"_s},     {"GET", u"/v1/actions"_s},
        {"GET", u"/v1/me/actions"_s},   {"POST", u"/v1/me/actions"_s},       {"PUT", u"/v1/me/actions/order"_s},
        {"PATCH", u"/v1/me/actions/x"_s}, {"DELETE", u"/v1/me/actions/x"_s}, {"GET", u"/v1/me/dictation"_s},
        {"PATCH", u"/v1/me/dictation"_s}, {"POST", u"/v1/ai/edit"_s},        {"GET", u"/v1/me/history?limit=5"_s},
        {"POST", u"/v1/me/history"_s},  {"DELETE", u"/v1/me/history"_s},    {"DELETE", u"/v1/me/history/h-1"_s},
        {"GET", u"/v1/billing/plans"_s}, {"POST", u"/v1/billing/checkout"_s}, {"POST", u"/v1/billing/change"_s},
        {"POST", u"/v1/billing/portal"_s}, {"POST", u"/v1/billing/sync"_s},
    };
    for (const auto& [method, path] : routes) {
        SCOPED_TRACE(path.toStdString() + " " + method);
        const Answer answer = call(method, path, "{}", false);
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(answer.json[u"error"_s][u"code"_s], u"unauthorized"_s);
    }
    EXPECT_EQ(server.state().userData.history.size(), 3);
}

TEST_F(AccountRoutesTest, UnknownIdsAre404WithTheErrorBody)
{
    for (const auto& [method, path] : std::vector<std::pair<const char*, QString>>{
             {"DELETE", u"/v1/me/history/nope"_s},
             {"DELETE", u"/v1/me/actions/nope"_s},
             {"PATCH", u"/v1/me/actions/nope"_s}}) {
        SCOPED_TRACE(path.toStdString());
        const Answer answer = call(method, path, R"({"enabled":true})");
        EXPECT_EQ(answer.status, 404);
        EXPECT_EQ(answer.json[u"error"_s][u"code"_s], u"not_found"_s);
    }
    EXPECT_EQ(call("POST", u"/v1/me/actions"_s, R"({"builtinId":"nope"})").status, 404);
    EXPECT_EQ(call("PUT", u"/v1/me/actions/order"_s, R"({"ids":["nope"]})").status, 404);
}

TEST_F(AccountRoutesTest, HistoryPagesEndWithoutACursor)
{
    server.state().userData.addSamples();
    QStringList ids;
    QString before;
    for (int page = 0; page < 5; ++page) {
        const QString query = before.isEmpty() ? u"limit=2"_s : u"limit=2&before="_s + before;
        const Answer answer = call("GET", u"/v1/me/history?"_s + query);
        ASSERT_EQ(answer.status, 200);
        for (const QJsonValue& item : answer.json[u"items"_s].toArray())
            ids.append(item[u"id"_s].toString());
        before = answer.json[u"nextBefore"_s].toString();
        if (before.isEmpty())
            break;
    }
    EXPECT_EQ(ids, QStringList({u"h-3"_s, u"h-2"_s, u"h-1"_s}));
    EXPECT_EQ(call("GET", u"/v1/me/history?limit=0"_s).status, 400);
}

TEST_F(AccountRoutesTest, DictationRefusesUnknownStylesAndClearsTheInstruction)
{
    EXPECT_EQ(call("PATCH", u"/v1/me/dictation"_s, R"({"style":"shouting"})").status, 400);
    EXPECT_EQ(call("PATCH", u"/v1/me/dictation"_s, R"({"style":"custom","customInstruction":"Short."})")
                  .json[u"settings"_s][u"customInstruction"_s],
              u"Short."_s);
    const Answer cleared = call("PATCH", u"/v1/me/dictation"_s, R"({"customInstruction":null})");
    EXPECT_FALSE(cleared.json[u"settings"_s].toObject().contains(u"customInstruction"_s));
    EXPECT_EQ(cleared.json[u"settings"_s][u"style"_s], u"custom"_s);
}

// The ids of an action list, in its order, each followed by "-" when it is switched off.
QStringList listed(const QJsonArray& actions)
{
    QStringList ids;
    for (const QJsonValue& action : actions)
        ids.append(action[u"id"_s].toString() + (action[u"enabled"_s].toBool() ? u""_s : u"-"_s));
    return ids;
}

TEST_F(AccountRoutesTest, ANewAccountHasTheCataloguesDefaultActionsAndNothingOfAUser)
{
    const Answer actions = call("GET", u"/v1/me/actions"_s);
    ASSERT_EQ(actions.status, 200);
    const QJsonArray list = actions.json[u"actions"_s].toArray();
    EXPECT_EQ(listed(list), QStringList({u"default-fix-grammar"_s, u"default-professional"_s, u"default-shorten"_s,
                                         u"default-translate"_s}));
    EXPECT_EQ(list[0].toObject(), (QJsonObject{{u"id"_s, u"default-fix-grammar"_s}, {u"builtinId"_s, u"fix-grammar"_s},
                                              {u"label"_s, u"Fix grammar"_s}, {u"symbol"_s, u"tools-check-spelling"_s},
                                              {u"enabled"_s, true}}));
    EXPECT_EQ(list[3][u"param"_s], u"targetLanguage"_s);

    EXPECT_TRUE(call("GET", u"/v1/me/history?limit=50"_s).json[u"items"_s].toArray().isEmpty());
    const Answer me = call("GET", u"/v1/me"_s);
    EXPECT_EQ(me.json[u"usage"_s][u"words"_s], 0);
    EXPECT_EQ(me.json[u"stats"_s].toObject(), (QJsonObject{{u"words"_s, 0}, {u"audioMs"_s, 0}}));
    EXPECT_FALSE(server.state().userData.userActions) << "the defaults are served, not saved as the user's";
}

// The first change of the default list makes it the user's own, with the ids it was served with.
TEST_F(AccountRoutesTest, TheFirstChangeMakesTheDefaultListTheUsersOwn)
{
    struct Row {
        const char* name;
        const char* method;
        QString path;
        QByteArray body;
        QStringList after;
    };
    const std::vector<Row> rows = {
        {"switch one off", "PATCH", u"/v1/me/actions/default-shorten"_s, R"({"enabled":false})",
         {u"default-fix-grammar"_s, u"default-professional"_s, u"default-shorten-"_s, u"default-translate"_s}},
        {"delete one", "DELETE", u"/v1/me/actions/default-professional"_s, {},
         {u"default-fix-grammar"_s, u"default-shorten"_s, u"default-translate"_s}},
        {"put in order", "PUT", u"/v1/me/actions/order"_s, R"({"ids":["default-translate","default-fix-grammar"]})",
         {u"default-translate"_s, u"default-fix-grammar"_s, u"default-professional"_s, u"default-shorten"_s}},
        {"adopt another", "POST", u"/v1/me/actions"_s, R"({"builtinId":"rephrase"})",
         {u"default-fix-grammar"_s, u"default-professional"_s, u"default-shorten"_s, u"default-translate"_s, u"ua-1"_s}},
        {"write one", "POST", u"/v1/me/actions"_s, R"({"name":"Pirate","instruction":"Arr."})",
         {u"default-fix-grammar"_s, u"default-professional"_s, u"default-shorten"_s, u"default-translate"_s, u"ua-1"_s}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.state().userData = DevUserData::newAccount();
        const Answer changed = call(row.method, row.path, row.body);
        EXPECT_LT(changed.status, 300);
        EXPECT_EQ(listed(call("GET", u"/v1/me/actions"_s).json[u"actions"_s].toArray()), row.after);
        EXPECT_TRUE(server.state().userData.userActions);
    }
}

TEST_F(AccountRoutesTest, AnActionChangeOfTheWrongTypeIsRefusedAndChangesNothing)
{
    for (const QByteArray& body : {QByteArray(R"({"enabled":"no"})"), QByteArray(R"({"name":5})"),
                                   QByteArray(R"({"symbol":true})"), QByteArray(R"({"instruction":["a"]})")}) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_EQ(call("PATCH", u"/v1/me/actions/default-shorten"_s, body).status, 400);
    }
    EXPECT_FALSE(server.state().userData.userActions);
}

TEST(DevUserDataTest, SeedsTheShippedCatalogues)
{
    QFile actions(QStringLiteral(ONDRILA_SOURCE_DIR "/core/resources/actions-fallback.json"));
    QFile plans(QStringLiteral(ONDRILA_SOURCE_DIR "/core/resources/plans-fallback.json"));
    ASSERT_TRUE(actions.open(QIODevice::ReadOnly) && plans.open(QIODevice::ReadOnly));
    const DevUserData data = DevUserData::newAccount();
    EXPECT_EQ(data.builtinActions, QJsonDocument::fromJson(actions.readAll())[u"actions"_s].toArray());
    EXPECT_EQ(data.planCatalog, QJsonDocument::fromJson(plans.readAll()).object());
}

} // namespace
} // namespace ondrila
