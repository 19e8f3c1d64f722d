#include "devserver/dev_server.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

struct Answer {
    int status = 0;
    QJsonObject json;
};

QCoro::Task<Answer> exchange(quint16 port, QByteArray method, QString path, QByteArray body, bool authorized)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(QUrl(u"http://127.0.0.1:%1%2"_s.arg(port).arg(path)));
    request.setTransferTimeout(10'000);
    if (authorized)
        request.setRawHeader("Authorization", "Bearer " + DevServer::seededToken().toUtf8());
    if (!body.isEmpty())
        request.setRawHeader("Content-Type", "application/json");
    std::unique_ptr<QNetworkReply> reply(co_await manager.sendCustomRequest(request, method, body));
    co_return Answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                     QJsonDocument::fromJson(reply->readAll()).object()};
}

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
        return QCoro::waitFor(exchange(port, method, path, body, authorized));
    }

    DevServer server;
    quint16 port = 0;
};

TEST_F(AccountRoutesTest, EveryRouteWantsTheBearerToken)
{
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

TEST(DevUserDataTest, SeedsTheShippedCatalogues)
{
    QFile actions(QStringLiteral(ONDRILA_SOURCE_DIR "/core/resources/actions-fallback.json"));
    QFile plans(QStringLiteral(ONDRILA_SOURCE_DIR "/core/resources/plans-fallback.json"));
    ASSERT_TRUE(actions.open(QIODevice::ReadOnly) && plans.open(QIODevice::ReadOnly));
    const DevUserData data = DevUserData::seeded();
    EXPECT_EQ(data.builtinActions, QJsonDocument::fromJson(actions.readAll())[u"actions"_s].toArray());
    EXPECT_EQ(data.planCatalog, QJsonDocument::fromJson(plans.readAll()).object());
}

} // namespace
} // namespace ondrila
