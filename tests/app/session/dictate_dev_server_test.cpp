#include "tests/app/session/session_fixture.h"

#include "app/session/mode_flows.h"
#include "core/api/api_client.h"
#include "core/auth/token_provider.h"
#include "core/stores/history_store.h"
#include "devserver/dev_server.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila::test {
namespace {

using namespace Qt::StringLiterals;
using Chord = SessionMachine::Chord;

// The Dictate flow on the engine's fakes, transcribing and recording History on an in-process
// development server.
class DictateDevServerTest : public SessionFixture {
protected:
    void SetUp() override
    {
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        server.setTranscript(u"Sent before the Escape."_s);
        client = std::make_shared<APIClient>(QUrl(u"http://127.0.0.1:%1"_s.arg(listening.port)),
                                             std::make_shared<StaticTokenProvider>(DevServer::seededToken()), true);
        history = std::make_unique<HistoryStore>(
            client, HistoryAccount {.isSignedIn = [] { return true; },
                                    .settings = [] { return std::optional<MeSettings>(); },
                                    .applySettings = [](const MeSettings&) {}});
        flows = installModeFlows({*coordinator, *ui, flags, text, *client, historyRecorder(*history),
                                  []() -> QCoro::Task<> { co_return; }, sleeper.function(), sleeper.clock});
        FocusSnapshot editor;
        editor.bundleID = u"org.example.Writer"_s;
        editor.caretBounds = QRect(10, 10, 2, 16);
        text.target = editor;
    }

    DevServer server;
    std::shared_ptr<APIClient> client;
    std::unique_ptr<HistoryStore> history;
    std::shared_ptr<ModeFlows> flows;
};

TEST_F(DictateDevServerTest, EscapeDuringTheFinishEaseAfterTheInsertionKeepsTheEntry)
{
    const qsizetype before = server.state().userData.history.size();
    press();
    audio.recording.audio->send(QByteArray(6400, 'a'));
    settle();
    press();
    // The clock stands still, so the flow waits in the finish ease once the text is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.inserted.empty(); }, 10000)) << "nothing was inserted";
    EXPECT_EQ(text.inserted, (std::vector<QString> {u"Sent before the Escape."_s}));
    tap(HotkeyEvent::escape());
    EXPECT_EQ(state(), State::idle());
    EXPECT_EQ(noticeMessage(), u"Canceled"_s);
    sleeper.advance(SessionCoordinator::progressFinish);

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.state().userData.history.size() == before + 1; }, 10000))
        << "no entry reached the server";
    const QJsonObject entry = server.state().userData.history.front();
    EXPECT_EQ(entry.value(u"kind"_s).toString(), u"dictate"_s);
    EXPECT_EQ(entry.value(u"output"_s).toString(), u"Sent before the Escape."_s);
    EXPECT_EQ(entry.value(u"app"_s).toString(), u"org.example.Writer"_s);
    EXPECT_EQ(account.refreshes, 1);
    EXPECT_EQ(noticeMessage(), u"Canceled"_s) << "the finished state never replaces it";
}

} // namespace
} // namespace ondrila::test
