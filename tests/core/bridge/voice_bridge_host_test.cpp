#include "core/bridge/voice_bridge_host.h"

#include "tests/core/bridge/memory_bridge.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

class VoiceBridgeHostTest : public ::testing::Test {
protected:
    VoiceBridgeHostTest()
    {
        host.onCommand = [this](const VoiceCommand& command) { handed.push_back(command); };
    }

    // A client's command, sent `age` seconds before now, and its doorbell heard.
    VoiceCommand send(qint64 seq, VoiceCommand::Kind kind, double age = 0)
    {
        const VoiceCommand command {seq, kind, VoiceMode::ask, bridge.now.plusSeconds(-age)};
        bridge.store->send(command);
        test::MemoryBridge::deliverRings();
        return command;
    }

    test::MemoryBridge bridge;
    VoiceBridgeHost host {bridge.store, bridge.clock()};
    std::vector<VoiceCommand> handed;
};

TEST_F(VoiceBridgeHostTest, TwoDoorbellsForOneCommandHandItOnOnce)
{
    const VoiceCommand start = send(5, VoiceCommand::Kind::start);
    bridge.doorbells->ring(VoiceBridge::commandNotification.toString());
    test::MemoryBridge::deliverRings();
    EXPECT_EQ(handed, std::vector {start});
}

TEST_F(VoiceBridgeHostTest, EachNewKindOrSeqIsHandedOnAndOnlyTheLastIsRemembered)
{
    const std::vector sent {send(5, VoiceCommand::Kind::start), send(5, VoiceCommand::Kind::stop), send(5, VoiceCommand::Kind::cancel), send(5, VoiceCommand::Kind::start),
                            send(6, VoiceCommand::Kind::start)};
    EXPECT_EQ(handed, sent);
    EXPECT_EQ(host.lastHandled(), std::pair(qint64(6), VoiceCommand::Kind::start));
}

TEST_F(VoiceBridgeHostTest, ACommandWithNoHandlerIsStillRemembered)
{
    host.onCommand = nullptr;
    const VoiceCommand start = send(5, VoiceCommand::Kind::start);
    host.onCommand = [this](const VoiceCommand& command) { handed.push_back(command); };
    host.handle(start);
    EXPECT_TRUE(handed.empty());
    host.forgetLastCommand();
    host.handle(start);
    EXPECT_EQ(handed, std::vector {start});
}

TEST_F(VoiceBridgeHostTest, ACommandLeftForAnEarlierHostIsNeitherHandedOnNorRemembered)
{
    send(5, VoiceCommand::Kind::start, 3.0);
    EXPECT_TRUE(handed.empty());
    EXPECT_FALSE(host.lastHandled());
    const VoiceCommand fresh = send(5, VoiceCommand::Kind::start, 2.9);
    EXPECT_EQ(handed, std::vector {fresh});
    // handle() itself knows no age: a router's command of any age is handed on.
    const VoiceCommand old {7, VoiceCommand::Kind::start, VoiceMode::dictate, bridge.now.plusSeconds(-60)};
    host.handle(old);
    EXPECT_EQ(handed.back(), old);
}

TEST_F(VoiceBridgeHostTest, AnUnreadableCommandIsIgnored)
{
    send(5, VoiceCommand::Kind::start);
    for (const QByteArray& json : {QByteArray(R"({"seq":6,"kind":"pause","mode":"ask","sentAt":1000})"),
                                   QByteArray(R"({"seq":6,"kind":"stop","mode":"ask","sentAt":"today"})")}) {
        bridge.suite->values.insert(VoiceBridge::commandKey.toString(), json);
        bridge.doorbells->ring(VoiceBridge::commandNotification.toString());
        test::MemoryBridge::deliverRings();
    }
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(host.lastHandled(), std::pair(qint64(5), VoiceCommand::Kind::start));
}

TEST_F(VoiceBridgeHostTest, PublishedStatesAreWhatClientsRead)
{
    EXPECT_FALSE(host.publishedState());
    const VoiceState state {5, VoiceState::Phase::starting, VoiceMode::ask, 0, bridge.now, std::nullopt, std::nullopt, std::nullopt};
    host.publish(state);
    EXPECT_EQ(host.publishedState(), state);
    EXPECT_EQ(bridge.doorbells->rung.back(), VoiceBridge::stateNotification);
}

} // namespace
} // namespace ondrila
