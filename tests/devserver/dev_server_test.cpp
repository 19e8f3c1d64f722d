#include "devserver/dev_server.h"

#include "tests/devserver/http_get.h"

#include <QNetworkInterface>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        ASSERT_NE(listening.port, 0);
        port = listening.port;
    }

    DevServer server;
    quint16 port = 0;
};

TEST_F(DevServerTest, AnswersKnownAndUnknownPathsWithJson)
{
    struct Row {
        QString path;
        int status;
        QJsonObject json;
    };
    const QJsonObject notFound{{QStringLiteral("error"), QStringLiteral("not_found")}};
    const std::vector<Row> rows = {
        {QStringLiteral("/healthz"), 200, QJsonObject{{QStringLiteral("ok"), true}}},
        {QStringLiteral("/"), 404, notFound},
        {QStringLiteral("/nope"), 404, notFound},
        {QStringLiteral("/healthz/more"), 404, notFound},
        {QStringLiteral("/v1/nope"), 404, notFound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        const HttpAnswer answer = QCoro::waitFor(httpGet(localUrl(port, row.path)));
        EXPECT_EQ(answer.status, row.status);
        EXPECT_EQ(answer.contentType, QStringLiteral("application/json"));
        EXPECT_EQ(answer.json, row.json);
    }
}

TEST_F(DevServerTest, TakenPortIsAnErrorWithAReason)
{
    DevServer second;
    const DevServer::ListenResult listening = second.listen(port);
    EXPECT_FALSE(listening.ok());
    EXPECT_EQ(listening.port, 0);
    EXPECT_FALSE(listening.error.isEmpty());
}

TEST_F(DevServerTest, IsReachableOnlyThroughIPv4Loopback)
{
    QTcpSocket loopback;
    loopback.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(loopback.waitForConnected(5'000)) << loopback.errorString().toStdString();

    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address == QHostAddress(QHostAddress::LocalHost))
            continue;
        SCOPED_TRACE(address.toString().toStdString());
        QTcpSocket socket;
        socket.connectToHost(address, port);
        EXPECT_FALSE(socket.waitForConnected(5'000));
    }
}

} // namespace
} // namespace ondrila
