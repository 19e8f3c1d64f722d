#include "tests/app/session/session_fixture.h"

#include "app/session/mode_flows.h"
#include "core/api/api_client.h"
#include "core/auth/token_provider.h"
#include "devserver/dev_server.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Dictation against the development server through the real client and web socket; only the
// audio input, the keys and the text target are fakes.
class DictateDevServerTest : public SessionFixture {
protected:
    void SetUp() override
    {
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        client = std::make_unique<APIClient>(QUrl(u"http://127.0.0.1:%1"_s.arg(listening.port)),
                                             std::make_shared<StaticTokenProvider>(DevServer::seededToken()), true);
        flows = installModeFlows({*coordinator, *ui, flags, text, *client, [](const HistoryRecord&) {},
                                  []() -> QCoro::Task<> { co_return; }, sleeper.function(), sleeper.clock});
        settings.setLanguages({u"en"_s, u"de"_s});
        server.setTranscript(u"Hello from the server."_s);
    }

    // Speaks two chunks, stops, and waits for the insertion and the end of the session.
    QByteArray dictate()
    {
        press();
        QByteArray spoken;
        for (char c : {'a', 'b'}) {
            const QByteArray chunk(3200, c);
            spoken += chunk;
            audio.recording.audio->send(chunk);
            settle();
        }
        press();
        const bool inserted = QTest::qWaitFor([&] {
            sleeper.advance(100ms); // the retry's wait and the HUD's progress run on the manual clock
            return !text.inserted.empty() && state() == State::idle();
        }, 10000);
        EXPECT_TRUE(inserted);
        return spoken;
    }

    DevServer server;
    std::unique_ptr<APIClient> client;
    std::shared_ptr<ModeFlows> flows;
};

TEST_F(DictateDevServerTest, TheServersTextReachesTheTextFieldOverEachTransport)
{
    server.setKeepsAudio(true);
    struct Row {
        const char* name;
        std::optional<DevFault> fault;
        QStringList paths; // of the transcription requests, in order
    };
    // The refused socket goes last: the client then keeps to the streamed upload.
    const std::vector<Row> rows {
        {"web socket", std::nullopt, {u"/v1/transcribe/socket"_s}},
        {"server fails once: whole-clip retry", DevFault {.path = u"/v1/transcribe/socket"_s, .status = 503},
         {u"/v1/transcribe/socket"_s, u"/v1/transcribe"_s}},
        {"socket refused: streamed upload", DevFault {.path = u"/v1/transcribe/socket"_s, .refuseSocket = true},
         {u"/v1/transcribe/socket"_s, u"/v1/transcribe"_s}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        text.inserted.clear();
        const qsizetype before = server.requests().size();
        if (row.fault)
            server.pushFault(*row.fault);
        const QByteArray spoken = dictate();
        EXPECT_EQ(text.inserted, (std::vector<QString> {u"Hello from the server."_s}));

        QStringList paths;
        QByteArray lastBody;
        QUrlQuery lastQuery;
        const QList<DevRequest> requests = server.requests().mid(before);
        for (const DevRequest& request : requests) {
            if (!request.path.startsWith(u"/v1/transcribe"_s))
                continue;
            paths.append(request.path);
            lastBody = request.body;
            lastQuery = request.query;
        }
        EXPECT_EQ(paths, row.paths);
        EXPECT_EQ(lastBody, spoken);
        EXPECT_EQ(lastQuery.queryItemValue(u"language"_s), u"en,de"_s);
        EXPECT_EQ(lastQuery.queryItemValue(u"purpose"_s), u"dictate"_s);
    }
}

} // namespace
} // namespace ondrila::test
