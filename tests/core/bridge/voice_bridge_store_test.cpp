#include "tests/core/bridge/memory_bridge.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ondrila {
namespace {

VoiceState state(qint64 seq, float level)
{
    return {seq, VoiceState::Phase::listening, VoiceMode::dictate, level, AuthTime {5}, std::nullopt, std::nullopt, std::nullopt};
}

TEST(VoiceBridgeStoreTest, EachWriteReplacesItsRecordAndRingsItsDoorbell)
{
    test::MemoryBridge bridge;
    const VoiceCommand command {3, VoiceCommand::Kind::stop, VoiceMode::ask, AuthTime {9}};
    bridge.store->send(command);
    bridge.store->publish(state(1, 0.25f));
    bridge.store->publish(state(2, 0.5f));
    EXPECT_EQ(bridge.store->loadCommand(), command);
    EXPECT_EQ(bridge.store->loadState(), state(2, 0.5f));
    EXPECT_EQ(bridge.doorbells->rung, (QStringList {QStringLiteral("com.ondrila.app.voice.command"),
                                                    QStringLiteral("com.ondrila.app.voice.state"),
                                                    QStringLiteral("com.ondrila.app.voice.state")}));
}

TEST(VoiceBridgeStoreTest, AStateThatCannotBeEncodedKeepsTheOldOneAndStillRings)
{
    test::MemoryBridge bridge;
    bridge.store->publish(state(1, 0.25f));
    const QByteArray before = bridge.raw(VoiceBridge::stateKey);
    bridge.store->publish(state(2, NAN));
    EXPECT_EQ(bridge.raw(VoiceBridge::stateKey), before);
    EXPECT_EQ(bridge.doorbells->rung.size(), 2);
}

TEST(VoiceBridgeStoreTest, AnUnreadableRecordIsNoRecordAndSaysWhyWithoutItsContent)
{
    test::MemoryBridge bridge;
    EXPECT_FALSE(bridge.store->loadState());
    EXPECT_TRUE(bridge.store->read<VoiceState>(VoiceBridge::stateKey.toString()).problem.isEmpty());

    bridge.suite->values.insert(VoiceBridge::stateKey.toString(),
                                R"({"seq":1,"phase":"paused","mode":"dictate","level":0,"heartbeat":5,"secret":"dictated words"})");
    const VoiceRecordRead<VoiceState> read = bridge.store->read<VoiceState>(VoiceBridge::stateKey.toString());
    EXPECT_FALSE(read.record);
    EXPECT_TRUE(read.problem.contains(QStringLiteral("phase"))) << read.problem.toStdString();
    EXPECT_FALSE(read.problem.contains(QStringLiteral("paused")));
    EXPECT_FALSE(bridge.store->loadState());
    EXPECT_EQ(bridge.suite->writes, 0);
}

} // namespace
} // namespace ondrila
