#include "devserver/dev_server.h"

#include "tests/devserver/raw_http_client.h"
#include "tests/devserver/wait_until.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

QByteArray request(const QByteArray& method, const QByteArray& target, const QByteArray& body = {})
{
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer dev-access-token\r\n"
           + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

class PlainRouteFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        port = listening.port;
    }

    RawAnswer exchange(const QByteArray& text)
    {
        RawHttpClient client(port);
        client.write(text);
        return client.nextAnswer();
    }

    QStringList userActionIds()
    {
        QStringList ids;
        for (const QJsonObject& action : server.state().userData.actions())
            ids.append(action.value(u"id"_s).toString());
        return ids;
    }

    DevServer server;
    quint16 port = 0;
};

TEST_F(PlainRouteFaultTest, AStatusFaultAnswersItsRouteAndMethodOnceWithoutServingIt)
{
    server.state().userData.userActions = {QJsonObject{{u"id"_s, u"a"_s}}, QJsonObject{{u"id"_s, u"b"_s}}};
    server.pushFault({.path = u"/v1/me/actions/order"_s, .method = u"PUT"_s, .status = 503});
    server.pushFault({.path = u"/v1/me/actions"_s, .method = u"POST"_s, .status = 500});

    EXPECT_EQ(exchange(request("GET", "/v1/me/actions")).status, 200); // another method
    EXPECT_EQ(exchange(request("PUT", "/v1/me/actions/order", R"({"ids":["b","a"]})")).status, 503);
    EXPECT_EQ(userActionIds(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(server.requests().last().body, R"({"ids":["b","a"]})");

    EXPECT_EQ(exchange(request("PUT", "/v1/me/actions/order", R"({"ids":["b","a"]})")).status, 204);
    EXPECT_EQ(userActionIds(), (QStringList{u"b"_s, u"a"_s}));
}

TEST_F(PlainRouteFaultTest, FaultsWithoutAPathStayWithTheStreamedRoutes)
{
    server.pushFault({.status = 500});
    EXPECT_EQ(exchange(request("GET", "/v1/me")).status, 200);
    EXPECT_EQ(exchange(request("POST", "/v1/warm")).status, 500);
}

TEST_F(PlainRouteFaultTest, AStalledRequestIsServedButNeverAnswered)
{
    server.pushFault({.path = u"/v1/me/dictation"_s, .stall = true});
    RawHttpClient stalled(port);
    stalled.write(request("PATCH", "/v1/me/dictation", R"({"vocabulary":["Ondrila"]})"));
    // The two connections are read in no set order: the GET goes once the PATCH has been served.
    ASSERT_TRUE(waitUntil([this] {
        const QList<DevRequest> served = server.requests();
        return !served.isEmpty() && served.last().method == u"PATCH"_s;
    }));

    const RawAnswer later = exchange(request("GET", "/v1/me/dictation"));
    const QJsonObject settings = QJsonDocument::fromJson(later.body).object().value(u"settings"_s).toObject();
    EXPECT_EQ(settings.value(u"vocabulary"_s).toArray(), QJsonArray{u"Ondrila"_s});
    EXPECT_FALSE(stalled.hasAnswer());
}

TEST_F(PlainRouteFaultTest, ADelayedAnswerComesAfterOneSentLater)
{
    server.pushFault({.path = u"/v1/me/history"_s, .method = u"GET"_s, .delay = 300ms});
    RawHttpClient delayed(port);
    delayed.write(request("GET", "/v1/me/history?limit=5"));
    EXPECT_EQ(exchange(request("GET", "/v1/me")).status, 200);
    EXPECT_FALSE(delayed.hasAnswer());
    EXPECT_EQ(delayed.nextAnswer().status, 200);
}

} // namespace
} // namespace ondrila
