#include "core/audio/audio_devices.h"

#include "platform/audio/fake/fake_audio_sources.h"
#include "tests/core/async/task_wait.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

class AudioDevicesTest : public ::testing::Test {
protected:
    AudioDevicesTest()
    {
        sources.sourceList = {
            {QStringLiteral("spk.monitor"), QStringLiteral("Monitor of Speakers"), true},
            {QStringLiteral("usb-mic"), QStringLiteral("USB Microphone"), false},
            {QStringLiteral("nameless"), QString(), false},
            {QStringLiteral("headset-mic"), QStringLiteral("Headset"), false},
        };
    }

    FakeAudioSources sources;
    AudioDevices devices{sources};
};

TEST_F(AudioDevicesTest, ListsTheSourcesThatRecordAMicrophoneInServerOrder)
{
    const std::vector<InputDevice> expected = {{QStringLiteral("usb-mic"), QStringLiteral("USB Microphone")},
                                               {QStringLiteral("headset-mic"), QStringLiteral("Headset")}};
    EXPECT_EQ(devices.inputDevices(), expected);
    sources.sourceList.clear();
    EXPECT_TRUE(devices.inputDevices().empty());
}

TEST_F(AudioDevicesTest, DefaultInputIsTheDefaultSourceWhenItHasAName)
{
    struct Row {
        std::optional<QString> defaultName;
        std::optional<InputDevice> expected;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("headset-mic"), InputDevice{QStringLiteral("headset-mic"), QStringLiteral("Headset")}},
        {QStringLiteral("spk.monitor"), InputDevice{QStringLiteral("spk.monitor"), QStringLiteral("Monitor of Speakers")}},
        {QStringLiteral("nameless"), std::nullopt},
        {QStringLiteral("unplugged"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.defaultName.value_or(QStringLiteral("(none)")).toStdString());
        sources.defaultName = row.defaultName;
        EXPECT_EQ(devices.defaultInput(), row.expected);
    }
}

QCoro::Task<bool> nextChange(AudioDeviceChanges& changes, std::stop_token stop)
{
    const auto change = co_await changes.next(std::move(stop));
    co_return change.has_value();
}

TEST_F(AudioDevicesTest, ABurstOfChangesWhileTheReaderIsBusyLeavesOneSignal)
{
    AudioDeviceChanges changes = devices.changes();
    sources.notifyChange();
    sources.notifyChange();
    sources.notifyChange();

    std::stop_source stop;
    auto first = nextChange(changes, stop.get_token());
    ASSERT_TRUE(first.isReady()) << "a pending signal is taken at once";
    EXPECT_TRUE(QCoro::waitFor(first));
    auto second = nextChange(changes, stop.get_token());
    EXPECT_FALSE(second.isReady()) << "the burst left only one signal";

    sources.notifyChange();
    ASSERT_TRUE(test::finishes(second));
    EXPECT_TRUE(QCoro::waitFor(second));
}

TEST_F(AudioDevicesTest, EndingTheChangesStopsWatching)
{
    {
        AudioDeviceChanges changes = devices.changes();
        EXPECT_EQ(sources.watcherCount(), 1u);
    }
    EXPECT_EQ(sources.watcherCount(), 0u);
}

} // namespace
} // namespace ondrila
