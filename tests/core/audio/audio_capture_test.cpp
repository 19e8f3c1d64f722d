#include "core/audio/audio_capture.h"

#include "core/audio/audio_capture_error.h"
#include "platform/audio/fake/fake_audio_input.h"
#include "platform/audio/fake/fake_audio_sources.h"
#include "tests/core/audio/channel_reading.h"
#include "tests/core/audio/log_capture.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace ondrila {
namespace {

const QString chosenMissing = QStringLiteral("info: The chosen microphone isn't connected; using the default input.");
const QString reinstalling = QStringLiteral("info: Audio configuration changed; reinstalling the tap.");

QByteArray samples(std::initializer_list<qint16> values)
{
    QByteArray bytes;
    for (qint16 value : values)
        bytes.append(reinterpret_cast<const char*>(&value), 2);
    return bytes;
}

class AudioCaptureTest : public ::testing::Test {
protected:
    AudioCaptureTest()
    {
        sources.sourceList = {{QStringLiteral("usb-mic"), QStringLiteral("USB Microphone"), false},
                              {QStringLiteral("spk.monitor"), QStringLiteral("Monitor of Speakers"), true}};
        sources.defaultName = QStringLiteral("usb-mic");
        auto owned = std::make_unique<FakeAudioInput>();
        input = owned.get();
        capture = std::make_unique<AudioCapture>(std::move(owned), sources);
    }

    FakeAudioSources sources;
    FakeAudioInput* input = nullptr;
    std::unique_ptr<AudioCapture> capture;
    test::LogCapture log{"com.ondrila.app.audio"};
};

TEST_F(AudioCaptureTest, HandsOnEveryBufferAsAChunkAndALevel)
{
    const AudioCapture::Recording recording = capture->startRecording();
    const QByteArray quiet = samples({0, 0});
    const QByteArray loud = samples({-32768, -32768, -32768});
    input->deliver(quiet);
    input->deliver(loud);
    capture->stopRecording();

    EXPECT_EQ(test::valuesUntilEnd(recording.audio), (std::vector<QByteArray>{quiet, loud}));
    // Nobody read the levels meanwhile: only the newest is left.
    EXPECT_EQ(test::valuesUntilEnd(recording.levels), (std::vector<float>{1.0f}));
    EXPECT_FALSE(input->isRunning());
}

TEST_F(AudioCaptureTest, RecordsFromTheChosenSourceOrElseFromTheDefault)
{
    struct Row {
        const char* name;
        std::optional<QString> preferred;
        QString recordedFrom;
        QStringList log;
    };
    const std::vector<Row> rows = {
        {"no choice", std::nullopt, QString(), {}},
        {"connected choice", QStringLiteral("usb-mic"), QStringLiteral("usb-mic"), {}},
        {"choice not connected", QStringLiteral("headset"), QString(), {chosenMissing}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::LogCapture rowLog("com.ondrila.app.audio");
        capture->setPreferredInput(row.preferred);
        capture->startRecording();
        EXPECT_EQ(input->startedSources.last(), row.recordedFrom);
        EXPECT_EQ(rowLog.lines(), row.log);
        capture->stopRecording();
    }
}

TEST_F(AudioCaptureTest, AFailedStartThrowsItsCaseAndLeavesTheInputStopped)
{
    using Case = AudioCaptureError::Case;
    struct Row {
        const char* name;
        MicrophonePermission permission;
        AudioFormat format;
        std::optional<QString> startFailure;
        std::optional<AudioCaptureError> error;
    };
    const AudioFormat handOff = PCMConverter::outputFormat;
    const std::vector<Row> rows = {
        {"permission undetermined", MicrophonePermission::undetermined, handOff, {}, std::nullopt},
        {"permission denied", MicrophonePermission::denied, handOff, {}, AudioCaptureError::permissionDenied()},
        {"nothing to record from", MicrophonePermission::granted, {}, {}, AudioCaptureError::noInputDevice()},
        {"rate not converted", MicrophonePermission::granted, {44100, 2, SampleType::float32}, {},
         AudioCaptureError::unsupportedFormat()},
        {"input fails", MicrophonePermission::granted, handOff, QStringLiteral("Connection refused"),
         AudioCaptureError::engine(QStringLiteral("Connection refused"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        input->permissionAnswer = row.permission;
        input->format = row.format;
        input->startFailure = row.startFailure;
        input->startedSources.clear();
        input->stops = 0;
        std::optional<AudioCaptureError> thrown;
        try {
            capture->startRecording();
        } catch (const AudioCaptureError& error) {
            thrown = error;
        }
        EXPECT_EQ(thrown, row.error);
        EXPECT_EQ(input->isRunning(), !row.error);
        if (row.error && row.error->errorCase() == Case::permissionDenied) {
            EXPECT_EQ(input->stops, 0) << "a denied permission must leave the input alone";
        }
        capture->stopRecording();
    }
}

TEST_F(AudioCaptureTest, StopFinishesTheAudioStreamBeforeTheLevelStream)
{
    const AudioCapture::Recording recording = capture->startRecording();
    std::vector<QString> ended;
    auto waitForEnd = [&ended](auto channel, QString name) -> QCoro::Task<> {
        while (const auto value = co_await channel->next()) {
        }
        ended.push_back(name);
    };
    // Both readers wait before the stop, so each wakes in the order its stream finished.
    auto levelsEnded = waitForEnd(recording.levels, QStringLiteral("levels"));
    auto audioEnded = waitForEnd(recording.audio, QStringLiteral("audio"));
    capture->stopRecording();

    ASSERT_TRUE(test::finishes(levelsEnded) && test::finishes(audioEnded));
    EXPECT_EQ(ended, (std::vector<QString>{QStringLiteral("audio"), QStringLiteral("levels")}));
}

TEST_F(AudioCaptureTest, ASecondStartEndsTheFirstRecording)
{
    const AudioCapture::Recording first = capture->startRecording();
    input->deliver(samples({1}));
    const AudioCapture::Recording second = capture->startRecording();
    input->deliver(samples({2}));

    EXPECT_EQ(test::valuesUntilEnd(first.audio), (std::vector<QByteArray>{samples({1})}));
    EXPECT_EQ(test::valuesUntilEnd(first.levels).size(), 1u);
    capture->stopRecording();
    EXPECT_EQ(test::valuesUntilEnd(second.audio), (std::vector<QByteArray>{samples({2})}));
}

TEST_F(AudioCaptureTest, StopWithNothingRecordingIsHarmless)
{
    capture->stopRecording();
    capture->stopRecording();
    EXPECT_FALSE(input->isRunning());

    const AudioCapture::Recording recording = capture->startRecording();
    input->deliver(samples({7}));
    capture->stopRecording();
    EXPECT_EQ(test::valuesUntilEnd(recording.audio), (std::vector<QByteArray>{samples({7})}));
}

// A start runs on another thread than the one that asked for it: a stop asked for meanwhile must
// not leave it recording with nobody to stop it.
TEST_F(AudioCaptureTest, AStartRunsOnlyIfNoStopWasAskedForSinceItsTicket)
{
    const AudioCapture::StartTicket beforeTheStop = capture->startTicket();
    capture->stopRecording();
    const AudioCapture::Recording cancelled = AudioCapture::Recording::open();
    EXPECT_FALSE(capture->startRecording(cancelled, beforeTheStop));
    EXPECT_FALSE(input->isRunning());
    EXPECT_EQ(test::valuesUntilEnd(cancelled.audio), std::vector<QByteArray>{});

    const AudioCapture::Recording recording = AudioCapture::Recording::open();
    EXPECT_TRUE(capture->startRecording(recording, capture->startTicket()));
    input->deliver(samples({5}));
    capture->stopRecording();
    EXPECT_EQ(test::valuesUntilEnd(recording.audio), (std::vector<QByteArray>{samples({5})}));
}

// An input whose start waits until the test lets it go on, as a sound server that does not
// answer; the test's own deadline lets it go on in any case.
class HeldAudioInput final : public FakeAudioInput {
public:
    std::optional<QString> start(const QString& sourceName, Handlers handlers) override
    {
        {
            std::unique_lock lock(m_mutex);
            m_starting = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_letGo; });
            m_letGo = true;
        }
        return FakeAudioInput::start(sourceName, std::move(handlers));
    }

    void waitUntilStarting()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_starting; });
    }
    // Whether the start was still held.
    bool letGo()
    {
        std::lock_guard lock(m_mutex);
        m_changed.notify_all();
        return !std::exchange(m_letGo, true);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_starting = false;
    bool m_letGo = false;
};

TEST(AudioCaptureStartTest, AStopAskedWhileTheInputStartsReturnsAtOnceAndEndsTheStartOnceItAnswers)
{
    FakeAudioSources sources;
    auto owned = std::make_unique<HeldAudioInput>();
    HeldAudioInput& input = *owned;
    AudioCapture capture(std::move(owned), sources);
    const AudioCapture::Recording recording = AudioCapture::Recording::open();
    std::optional<bool> started;
    std::thread starter([&, ticket = capture.startTicket()] { started = capture.startRecording(recording, ticket); });
    input.waitUntilStarting();

    capture.stopRecording();
    EXPECT_TRUE(input.letGo()) << "the stop waited for the input's start";
    starter.join();

    EXPECT_EQ(started, false);
    EXPECT_FALSE(input.isRunning()) << "the stop was carried out after the start";
    EXPECT_EQ(test::valuesUntilEnd(recording.audio), std::vector<QByteArray>{});
    const AudioCapture::Recording next = capture.startRecording();
    input.deliver(samples({3}));
    capture.stopRecording();
    EXPECT_EQ(test::valuesUntilEnd(next.audio), (std::vector<QByteArray>{samples({3})}));
}

TEST_F(AudioCaptureTest, ALostSourceIsReplacedByTheDefaultOverTheSameStreams)
{
    capture->setPreferredInput(QStringLiteral("usb-mic"));
    const AudioCapture::Recording recording = capture->startRecording();
    input->deliver(samples({1}));
    input->endStream();
    ASSERT_TRUE(QTest::qWaitFor([&] { return input->isRunning(); }, 5000));

    EXPECT_EQ(input->startedSources, (QStringList{QStringLiteral("usb-mic"), QString()}));
    EXPECT_EQ(log.lines(), QStringList{reinstalling});
    input->deliver(samples({2}));
    capture->stopRecording();
    EXPECT_EQ(test::valuesUntilEnd(recording.audio), (std::vector<QByteArray>{samples({1}), samples({2})}));
}

TEST_F(AudioCaptureTest, AFailedRestartEndsBothStreams)
{
    const AudioCapture::Recording recording = capture->startRecording();
    input->deliver(samples({1}));
    input->startFailure = QStringLiteral("No such entity");
    input->endStream();

    EXPECT_EQ(test::valuesUntilEnd(recording.audio), (std::vector<QByteArray>{samples({1})}));
    EXPECT_EQ(test::valuesUntilEnd(recording.levels).size(), 1u);
    EXPECT_EQ(log.lines(), (QStringList{reinstalling, QStringLiteral("critical: Couldn't restart capture: No such entity")}));
    EXPECT_FALSE(input->isRunning());
}

TEST_F(AudioCaptureTest, AnEndReportedAfterTheRecordingStoppedChangesNothing)
{
    capture->startRecording();
    input->endStream(); // the restart is queued for the event loop
    capture->stopRecording();
    capture->startRecording();
    QCoreApplication::processEvents();

    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(input->startedSources.size(), 2);
    input->endStream();
    capture.reset(); // with a restart still queued
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.lines().isEmpty());
}

} // namespace
} // namespace ondrila
