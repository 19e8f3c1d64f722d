#include "platform/audio/pulse/pulse_audio_sources.h"

#include "core/audio/audio_devices.h"
#include "platform/audio/pulse/pulse_connection.h"
#include "tests/core/async/task_wait.h"
#include "tests/platform/audio/pulse/pulse_test_server.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

QCoro::Task<bool> nextChange(AudioDeviceChanges& changes, std::stop_token stop)
{
    const auto change = co_await changes.next(std::move(stop));
    co_return change.has_value();
}

class PulseDevicesTest : public ::testing::Test {
protected:
    ~PulseDevicesTest() override { test::pactl({QStringLiteral("set-default-source"), QStringLiteral("mic")}); }

    QStringList inputUids() const
    {
        QStringList uids;
        for (const InputDevice& device : devices.inputDevices())
            uids.append(device.uid);
        return uids;
    }

    PulseConnection connection;
    PulseAudioSources sources{connection};
    AudioDevices devices{sources};
};

TEST_F(PulseDevicesTest, ListsTheSourcesThatAreNoMonitors)
{
    EXPECT_EQ(inputUids(), QStringList{QStringLiteral("mic")});
    EXPECT_TRUE(std::ranges::any_of(sources.sources(), [](const AudioSourceInfo& source) {
        return source.name == u"spk.monitor" && source.isMonitor;
    }));

    test::TestSource added;
    EXPECT_EQ(inputUids(), (QStringList{QStringLiteral("mic"), test::TestSource::name}));
    EXPECT_EQ(devices.inputDevices().back().name, QStringLiteral("Test Microphone"));
}

TEST_F(PulseDevicesTest, DefaultInputFollowsAChangeOfTheDefaultSource)
{
    test::TestSource added;
    ASSERT_TRUE(devices.defaultInput());
    EXPECT_EQ(devices.defaultInput()->uid, QStringLiteral("mic"));
    AudioDeviceChanges changes = devices.changes();

    test::pactl({QStringLiteral("set-default-source"), test::TestSource::name});
    auto signalled = nextChange(changes, {});
    ASSERT_TRUE(test::finishes(signalled));
    EXPECT_EQ(devices.defaultInput(), (InputDevice{test::TestSource::name, QStringLiteral("Test Microphone")}));
}

TEST_F(PulseDevicesTest, ABurstOfChangesLeavesOneSignal)
{
    AudioDeviceChanges changes = devices.changes();
    test::TestSource added; // a sink with its monitor source, and a source: several events
    // A round trip on the same connection: the server's events before it have been handled.
    sources.sources();

    std::stop_source stop;
    auto first = nextChange(changes, stop.get_token());
    ASSERT_TRUE(first.isReady()) << "a pending signal is taken at once";
    auto second = nextChange(changes, stop.get_token());
    EXPECT_FALSE(second.isReady()) << "the burst left only one signal";
    stop.request_stop();
    ASSERT_TRUE(test::finishes(second));
}

} // namespace
} // namespace ondrila
