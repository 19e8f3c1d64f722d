#include "core/bridge/voice_bridge_client.h"

#include "tests/app/panels/clock_sleeper.h"
#include "tests/core/bridge/memory_bridge.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Case = VoiceBridgeClient::Phase::Case;
using Phase = VoiceState::Phase;

struct Delivery {
    VoiceResult result;
    VoiceMode mode;
    friend bool operator==(const Delivery&, const Delivery&) = default;
};

class VoiceBridgeClientTest : public ::testing::Test {
protected:
    VoiceBridgeClientTest()
    {
        client.openApp = [this](const QUrl& url) { opened.append(url); };
        client.deliver = [this](const VoiceResult& result, VoiceMode mode) {
            deliveries.push_back({result, mode});
            return takes;
        };
    }

    // Both clocks move on together; due sleeps end.
    void advance(std::chrono::milliseconds by)
    {
        bridge.now = bridge.now.plusSeconds(std::chrono::duration<double>(by).count());
        sleeper.advance(by);
    }

    // The host writes a state, heard `age` seconds after its heartbeat.
    void publish(qint64 seq, Phase phase, VoiceMode mode = VoiceMode::dictate, double age = 0,
                 std::optional<VoiceResult> result = std::nullopt, std::optional<VoiceFailure> failure = std::nullopt)
    {
        bridge.store->publish(
            {seq, phase, mode, 0.75f, bridge.now.plusSeconds(-age), std::nullopt, std::move(result), failure});
        test::MemoryBridge::deliverRings();
    }

    int commandRings() const { return int(bridge.doorbells->rung.count(VoiceBridge::commandNotification.toString())); }

    test::MemoryBridge bridge;
    test::ClockSleeper sleeper;
    VoiceBridgeClient client {bridge.store, QStringLiteral("ondrila"), bridge.clock(), sleeper.function()};
    QList<QUrl> opened;
    std::vector<Delivery> deliveries;
    bool takes = true;
    const VoiceResult hello {QStringLiteral("hello there"), 2, 900};
};

TEST_F(VoiceBridgeClientTest, StartPicksTheNextSeqFromTheClock)
{
    // 1,700,000,000.5 s after 1970: 500 ms after the modulo.
    bridge.now = AuthTime {1'700'000'000.5 - 978'307'200};
    client.start(VoiceMode::ask);
    EXPECT_EQ(client.seq(), 500);
    const VoiceCommand command = *bridge.store->loadCommand();
    EXPECT_EQ(command, (VoiceCommand {500, VoiceCommand::Kind::start, VoiceMode::ask, bridge.now}));
    EXPECT_EQ(client.phase().value, Case::starting);

    client.cancel();
    client.start(VoiceMode::dictate);
    EXPECT_EQ(client.seq(), 501);
}

TEST_F(VoiceBridgeClientTest, ASilentHostIsOpenedOnceWithTheStartsSeqAndMode)
{
    client.start(VoiceMode::ask);
    advance(std::chrono::milliseconds(299));
    EXPECT_TRUE(opened.isEmpty());
    advance(std::chrono::milliseconds(1));
    advance(std::chrono::milliseconds(5000));
    EXPECT_EQ(opened, QList {QUrl(QStringLiteral("ondrila://voice?mode=ask&seq=%1").arg(client.seq()))});
}

TEST_F(VoiceBridgeClientTest, AHostThatAnswersInTimeIsNotOpened)
{
    client.start(VoiceMode::dictate);
    publish(client.seq(), Phase::starting);
    EXPECT_TRUE(client.acked());
    advance(std::chrono::milliseconds(300));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(client.phase().value, Case::starting);
}

TEST_F(VoiceBridgeClientTest, ASessionFollowsTheHostAndItsResultIsDeliveredOnce)
{
    client.start(VoiceMode::ask);
    const qint64 seq = client.seq();
    publish(seq, Phase::listening, VoiceMode::ask);
    EXPECT_EQ(client.phase().value, Case::listening);
    EXPECT_EQ(client.level(), 0.75f);
    client.stop();
    EXPECT_EQ(client.phase().value, Case::transcribing);
    EXPECT_EQ(bridge.store->loadCommand()->kind, VoiceCommand::Kind::stop);
    publish(seq, Phase::result, VoiceMode::ask, 0, hello);
    publish(seq, Phase::result, VoiceMode::ask, 0, hello);
    EXPECT_EQ(deliveries, (std::vector {Delivery {hello, VoiceMode::ask}}));
    EXPECT_EQ(client.phase().value, Case::idle);
    EXPECT_EQ(client.level(), 0.0f);
    EXPECT_TRUE(client.delivered().contains(seq));
}

TEST_F(VoiceBridgeClientTest, ARefusedResultIsHeldAndFlushedInItsOwnMode)
{
    takes = false;
    client.start(VoiceMode::ask);
    const qint64 seq = client.seq();
    publish(seq, Phase::result, VoiceMode::ask, 0, hello);
    EXPECT_EQ(client.pending(), hello);
    EXPECT_EQ(client.pendingSeq(), seq);

    client.flushPending(); // still refused: nothing changes
    EXPECT_EQ(client.pending(), hello);
    takes = true;
    client.flushPending();
    // An Ask answer offered again stays an Ask answer: it is never typed as dictation.
    EXPECT_EQ(deliveries, (std::vector {Delivery {hello, VoiceMode::ask}, Delivery {hello, VoiceMode::ask},
                                        Delivery {hello, VoiceMode::ask}}));
    EXPECT_FALSE(client.pending());
    EXPECT_FALSE(client.pendingSeq());

    client.start(VoiceMode::dictate); // a new session drops a held result
    takes = false;
    publish(client.seq(), Phase::result, VoiceMode::dictate, 0, hello);
    EXPECT_TRUE(client.pending());
    client.cancel();
    client.start(VoiceMode::dictate);
    EXPECT_FALSE(client.pending());
}

TEST_F(VoiceBridgeClientTest, OnlyAFreshDictateResultOfAnotherSessionIsTakenOver)
{
    client.deliver = nullptr;
    struct Other {
        VoiceMode mode;
        double age;
        bool held;
    };
    for (const Other& other : {Other {VoiceMode::dictate, 119, true}, Other {VoiceMode::dictate, 120, false},
                               Other {VoiceMode::ask, 1, false}}) {
        test::MemoryBridge bridge2;
        VoiceBridgeClient fresh(bridge2.store, QStringLiteral("ondrila"), bridge2.clock(), sleeper.function());
        bridge2.store->publish({77, Phase::result, other.mode, 0, bridge2.now.plusSeconds(-other.age), std::nullopt, hello,
                                std::nullopt});
        test::MemoryBridge::deliverRings();
        EXPECT_EQ(fresh.pending().has_value(), other.held) << other.age;
        EXPECT_EQ(fresh.pendingSeq().has_value(), other.held) << other.age;
        EXPECT_EQ(fresh.phase().value, Case::idle);
        EXPECT_TRUE(fresh.delivered().isEmpty());
    }
}

TEST_F(VoiceBridgeClientTest, AHeartbeatThatStopsWhileListeningFailsWithAppStopped)
{
    client.start(VoiceMode::dictate);
    publish(client.seq(), Phase::listening);
    advance(std::chrono::milliseconds(1000));
    advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(client.phase().value, Case::listening);
    advance(std::chrono::milliseconds(999)); // no tick yet
    EXPECT_EQ(client.phase().value, Case::listening);
    advance(std::chrono::milliseconds(1)); // the tick at which the heartbeat is 3 s old
    EXPECT_EQ(client.phase(), VoiceBridgeClient::Phase::failed(VoiceFailure::appStopped));
    EXPECT_EQ(client.level(), 0.0f);
    client.dismissFailure();
    EXPECT_EQ(client.phase().value, Case::idle);
}

TEST_F(VoiceBridgeClientTest, ARenewedHeartbeatKeepsTheSessionAlive)
{
    client.start(VoiceMode::dictate);
    for (int second = 0; second < 6; ++second) {
        publish(client.seq(), Phase::listening);
        advance(std::chrono::milliseconds(1000));
    }
    EXPECT_EQ(client.phase().value, Case::listening);
}

TEST_F(VoiceBridgeClientTest, ActionsOutOfTheirPhasesDoNothing)
{
    client.stop();
    client.cancel();
    client.dismissFailure();
    EXPECT_EQ(commandRings(), 0);
    EXPECT_EQ(client.phase().value, Case::idle);

    client.start(VoiceMode::dictate);
    const qint64 seq = client.seq();
    publish(seq, Phase::listening);
    client.start(VoiceMode::ask); // while listening
    EXPECT_EQ(commandRings(), 1);
    EXPECT_EQ(client.mode(), VoiceMode::dictate);
    client.stop();
    client.stop(); // while transcribing
    EXPECT_EQ(commandRings(), 2);
    client.cancel();
    client.cancel(); // while idle
    EXPECT_EQ(commandRings(), 3);
}

TEST_F(VoiceBridgeClientTest, TheHostsFailureEndsTheSession)
{
    client.start(VoiceMode::dictate);
    publish(client.seq(), Phase::failed);
    EXPECT_EQ(client.phase(), VoiceBridgeClient::Phase::failed(VoiceFailure::failed));

    client.start(VoiceMode::dictate);
    client.cancel();
    publish(client.seq(), Phase::failed, VoiceMode::dictate, 0, std::nullopt, VoiceFailure::quota);
    EXPECT_EQ(client.phase(), VoiceBridgeClient::Phase::failed(VoiceFailure::quota)); // cancelled, still told

    client.start(VoiceMode::dictate);
    publish(client.seq(), Phase::result, VoiceMode::dictate, 0, hello);
    publish(client.seq(), Phase::failed, VoiceMode::dictate, 0, std::nullopt, VoiceFailure::offline);
    EXPECT_EQ(client.phase().value, Case::idle); // that seq was delivered
}

TEST_F(VoiceBridgeClientTest, RefreshJoinsASessionTheHostRuns)
{
    publish(900, Phase::transcribing, VoiceMode::ask, 3.5);
    client.refresh();
    EXPECT_EQ(client.seq(), 0); // a stale heartbeat is no session

    publish(900, Phase::listening, VoiceMode::ask, 1);
    client.refresh();
    EXPECT_EQ(client.seq(), 900);
    EXPECT_EQ(client.mode(), VoiceMode::ask);
    EXPECT_EQ(client.phase().value, Case::listening);
    client.stop();
    EXPECT_EQ(*bridge.store->loadCommand(), (VoiceCommand {900, VoiceCommand::Kind::stop, VoiceMode::ask, bridge.now}));
}

TEST_F(VoiceBridgeClientTest, ReadyUntilShowsOnlyWhileTheHostIsReady)
{
    bridge.store->publish({1, Phase::ready, VoiceMode::dictate, 0, bridge.now, bridge.now.plusSeconds(10), std::nullopt,
                           std::nullopt});
    test::MemoryBridge::deliverRings();
    EXPECT_EQ(client.readyUntil(), bridge.now.plusSeconds(10));
    bridge.store->publish({1, Phase::idle, VoiceMode::dictate, 0, bridge.now, bridge.now.plusSeconds(10), std::nullopt,
                           std::nullopt});
    test::MemoryBridge::deliverRings();
    EXPECT_FALSE(client.readyUntil());
}

} // namespace
} // namespace ondrila
