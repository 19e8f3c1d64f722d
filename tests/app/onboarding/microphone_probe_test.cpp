#include "app/onboarding/microphone_probe.h"

#include "core/audio/audio_capture_error.h"
#include "platform/audio/fake/fake_audio_input.h"
#include "platform/audio/fake/fake_audio_sources.h"
#include "tests/app/input/fake_sleeper.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace ondrila {
namespace {

// 100 ms of 16 kHz mono: a full-scale sine (loud) or silence (quiet).
QByteArray chunk(bool loud)
{
    QByteArray pcm;
    for (int i = 0; i < 1600; ++i) {
        const auto sample = qint16(loud ? std::lround(32000 * std::sin(2 * std::numbers::pi * 440 * i / 16000.0)) : 0);
        pcm.append(reinterpret_cast<const char*>(&sample), 2);
    }
    return pcm;
}

TEST(ProbeMeterTest, CountsLoudReadingsAndShowsTheLatestClamped)
{
    struct Row {
        const char* name;
        std::vector<float> readings;
        int loud;
        bool heard;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Row& row : std::vector<Row> {
             {"exactly the loud level counts", {0.5f}, 1, false},
             {"just under does not, nor not a number", {0.49f, nan, 0.f}, 0, false},
             {"four loud with quiet between", {0.6f, 0.1f, 0.9f, 0.f, 0.5f, 0.2f, 1.f}, 4, true},
             {"quiet readings never undo a voice", {1.f, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f}, 4, true},
         }) {
        SCOPED_TRACE(row.name);
        ProbeMeter meter;
        for (const float reading : row.readings)
            meter.take(reading);
        EXPECT_EQ(meter.loudReadings, row.loud);
        EXPECT_EQ(meter.heardVoice(), row.heard);
    }

    ProbeMeter meter;
    for (int i = 0; i < 30; ++i)
        meter.take(float(i) / 100);
    meter.take(1.5f);
    meter.take(-0.2f);
    ASSERT_EQ(meter.levels.levels.size(), 28u);
    EXPECT_FLOAT_EQ(meter.levels.levels.front(), 0.04f); // the 28 latest, oldest first
    EXPECT_FLOAT_EQ(meter.levels.levels[25], 0.29f);
    EXPECT_FLOAT_EQ(meter.levels.levels[26], 1.f);
    EXPECT_FLOAT_EQ(meter.levels.levels[27], 0.f);
}

class MicrophoneProbeTest : public ::testing::Test {
protected:
    MicrophoneProbeTest()
    {
        sources.sourceList = {{QStringLiteral("usb-mic"), QStringLiteral("USB Microphone")},
                              {QStringLiteral("built-in"), QStringLiteral("Built-in Audio")},
                              {QStringLiteral("spk.monitor"), QStringLiteral("Monitor of Speakers"), true}};
        sources.defaultName = QStringLiteral("built-in");
        auto owned = std::make_unique<FakeAudioInput>();
        input = owned.get();
        probe = std::make_unique<MicrophoneProbe>(std::move(owned), sources, sleeper.function());
    }

    void deliver(bool loud)
    {
        input->deliver(chunk(loud));
        QCoreApplication::processEvents();
    }

    static bool isFlat(const LevelHistory& levels)
    {
        return levels == LevelHistory(ProbeMeter::shownLevels);
    }

    FakeAudioSources sources;
    test::FakeSleeper sleeper;
    FakeAudioInput* input = nullptr;
    std::unique_ptr<MicrophoneProbe> probe;
};

TEST_F(MicrophoneProbeTest, AVoiceIsHeardAfterFourLoudBuffersAndStopStartsOver)
{
    probe->start(std::nullopt);
    ASSERT_TRUE(probe->isRunning());
    for (int i = 0; i < 3; ++i) {
        deliver(true);
        deliver(false);
    }
    EXPECT_FALSE(probe->heardVoice());
    EXPECT_FALSE(isFlat(probe->levels()));
    deliver(true);
    EXPECT_TRUE(probe->heardVoice());
    deliver(false);
    EXPECT_TRUE(probe->heardVoice());

    probe->stop();
    EXPECT_FALSE(probe->isRunning());
    EXPECT_FALSE(probe->heardVoice());
    EXPECT_TRUE(isFlat(probe->levels()));
    EXPECT_FALSE(input->isRunning());
    deliver(true); // after the stop nothing moves the meter
    EXPECT_TRUE(isFlat(probe->levels()));
}

TEST_F(MicrophoneProbeTest, AFailedStartSaysWhyAndLeavesTheProbeIdle)
{
    struct Row {
        const char* name;
        std::function<void(FakeAudioInput&)> arrange;
        QString failure;
    };
    for (const Row& row : std::vector<Row> {
             {"permission", [](FakeAudioInput& in) { in.permissionAnswer = MicrophonePermission::denied; },
              QStringLiteral("Ondrila isn't allowed to use the microphone.")},
             {"no device", [](FakeAudioInput& in) { in.format.sampleRate = 0; }, QStringLiteral("No microphone is connected.")},
             {"engine", [](FakeAudioInput& in) { in.startFailure = QStringLiteral("busy"); },
              QStringLiteral("The microphone couldn't start.")},
         }) {
        SCOPED_TRACE(row.name);
        FakeAudioSources noSources;
        auto owned = std::make_unique<FakeAudioInput>();
        FakeAudioInput& failing = *owned;
        row.arrange(failing);
        MicrophoneProbe failed(std::move(owned), noSources, sleeper.function());
        failed.start(std::nullopt);
        EXPECT_EQ(failed.failure(), row.failure);
        EXPECT_FALSE(failed.isRunning());
        failing.deliver(chunk(true));
        QCoreApplication::processEvents();
        EXPECT_TRUE(isFlat(failed.levels()));

        failed.stop(); // keeps the failure
        EXPECT_EQ(failed.failure(), row.failure);
        failing = FakeAudioInput();
        failed.start(std::nullopt); // a new start clears it first
        EXPECT_EQ(failed.failure(), std::nullopt);
        EXPECT_TRUE(failed.isRunning());
        failed.stop();
    }
    EXPECT_EQ(MicrophoneProbe::failureMessage(std::make_exception_ptr(AudioCaptureError::unsupportedFormat())),
              QStringLiteral("The microphone couldn't start."));
    EXPECT_EQ(MicrophoneProbe::failureMessage(std::make_exception_ptr(std::runtime_error("other"))),
              QStringLiteral("The microphone couldn't start."));
}

TEST_F(MicrophoneProbeTest, StartWhileRunningChangesNothingAndStopWhenIdleIsHarmless)
{
    probe->stop();
    EXPECT_FALSE(probe->isRunning());

    probe->start(QStringLiteral("usb-mic"));
    deliver(true);
    const LevelHistory levels = probe->levels();
    QSignalSpy changes(probe.get(), &MicrophoneProbe::changed);
    probe->start(QStringLiteral("built-in"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(probe->levels(), levels);
    EXPECT_EQ(probe->deviceName(), QStringLiteral("USB Microphone"));
    EXPECT_EQ(input->startedSources, QStringList {QStringLiteral("usb-mic")});
}

TEST_F(MicrophoneProbeTest, NamesTheChosenDeviceElseTheDefaultInput)
{
    struct Row {
        const char* name;
        std::optional<QString> uid;
        std::optional<QString> defaultName;
        std::optional<QString> shown;
    };
    for (const Row& row : std::vector<Row> {
             {"the chosen device", QStringLiteral("usb-mic"), QStringLiteral("built-in"), QStringLiteral("USB Microphone")},
             {"an unknown choice", QStringLiteral("gone"), QStringLiteral("built-in"), QStringLiteral("Built-in Audio")},
             {"no choice", std::nullopt, QStringLiteral("built-in"), QStringLiteral("Built-in Audio")},
             {"no device at all", QStringLiteral("gone"), std::nullopt, std::nullopt},
         }) {
        SCOPED_TRACE(row.name);
        sources.defaultName = row.defaultName;
        probe->start(row.uid);
        EXPECT_EQ(probe->deviceName(), row.shown);
        probe->stop();
    }
}

TEST_F(MicrophoneProbeTest, TheNameFollowsTheDeviceEveryTwoSecondsAndOnceMoreAtStop)
{
    probe->start(std::nullopt);
    ASSERT_EQ(sleeper.pending(), 1);
    EXPECT_EQ(sleeper.sleeps().back()->duration, std::chrono::milliseconds(2000));
    sources.defaultName = QStringLiteral("usb-mic");
    sleeper.elapse();
    EXPECT_EQ(probe->deviceName(), QStringLiteral("USB Microphone"));

    sources.defaultName = QStringLiteral("built-in");
    probe->stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe->deviceName() == QStringLiteral("Built-in Audio"); }, 1000));
    EXPECT_EQ(sleeper.pending(), 0);
}

TEST_F(MicrophoneProbeTest, TheAudioIsDroppedAsItArrives)
{
    probe->start(std::nullopt);
    for (int i = 0; i < 100; ++i) // ten seconds
        deliver(i % 2 == 0);
    EXPECT_EQ(probe->pendingAudioChunks(), 0u);
}

} // namespace
} // namespace ondrila
