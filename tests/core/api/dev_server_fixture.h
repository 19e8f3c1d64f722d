#pragma once

#include "core/api/api_client.h"
#include "devserver/dev_server.h"
#include "tests/core/api/api_test_support.h"

#include <QtMessageHandler>

#include <gtest/gtest.h>

namespace ondrila::test {

// An in-process development server and a client of it. The answer wait is long enough for a busy
// machine; tests of the wait itself shorten it.
class DevServerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        port = listening.port;
    }

    std::unique_ptr<APIClient> makeClient(bool socketEnabled = true)
    {
        return std::make_unique<APIClient>(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)),
                                           tokens, socketEnabled, timeouts);
    }

    // A finished audio stream of these chunks.
    static std::shared_ptr<Channel<QByteArray>> audioOf(const QList<QByteArray>& chunks)
    {
        auto audio = Channel<QByteArray>::create();
        for (const QByteArray& chunk : chunks)
            audio->send(chunk);
        audio->finish();
        return audio;
    }

    DevServer server;
    quint16 port = 0;
    std::shared_ptr<RecordingTokenProvider> tokens = std::make_shared<RecordingTokenProvider>();
    APITimeouts timeouts{.requestIdle = std::chrono::seconds(10),
                         .requestTotal = std::chrono::seconds(20),
                         .answerWait = std::chrono::seconds(10),
                         .uploadStall = std::chrono::milliseconds(300)};
};

// Collects the latency lines written while it lives.
class LatencyLog {
public:
    LatencyLog() { previous_ = qInstallMessageHandler(&LatencyLog::handle); }
    ~LatencyLog() { qInstallMessageHandler(previous_); }

    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (QByteArrayView(context.category) == "com.ondrila.app.latency")
            lines().append(message);
    }

    QtMessageHandler previous_;
};

} // namespace ondrila::test
