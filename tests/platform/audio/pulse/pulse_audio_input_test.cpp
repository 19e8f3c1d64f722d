#include "platform/audio/pulse/pulse_audio_input.h"

#include "core/audio/audio_capture.h"
#include "core/audio/audio_capture_error.h"
#include "platform/audio/pulse/pulse_audio_sources.h"
#include "platform/audio/pulse/pulse_connection.h"
#include "tests/core/audio/log_capture.h"
#include "tests/platform/audio/pulse/pulse_test_server.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QString defaultSource = QStringLiteral("mic");
const QString reinstalling = QStringLiteral("info: Audio configuration changed; reinstalling the tap.");

// What a recording's reader has taken so far.
struct Received {
    std::vector<QByteArray> chunks;
    std::vector<float> levels;
    bool audioEnded = false;
    bool levelsEnded = false;

    qsizetype bytes() const
    {
        qsizetype total = 0;
        for (const QByteArray& chunk : chunks)
            total += chunk.size();
        return total;
    }
};

QCoro::Task<> readAudio(std::shared_ptr<Channel<QByteArray>> audio, std::shared_ptr<Received> received)
{
    while (std::optional<QByteArray> chunk = co_await audio->next())
        received->chunks.push_back(*chunk);
    received->audioEnded = true;
}

QCoro::Task<> readLevels(std::shared_ptr<Channel<float>> levels, std::shared_ptr<Received> received)
{
    while (std::optional<float> level = co_await levels->next())
        received->levels.push_back(*level);
    received->levelsEnded = true;
}

// The capture over the server's microphone, as the program builds it.
class PulseCaptureTest : public ::testing::Test {
protected:
    // Starts a recording and reads both streams as they arrive.
    void startReading()
    {
        const AudioCapture::Recording recording = capture.startRecording();
        readAudio(recording.audio, received);
        readLevels(recording.levels, received);
    }

    void stopAndReadToEnd()
    {
        capture.stopRecording();
        ASSERT_TRUE(QTest::qWaitFor([&] { return received->audioEnded && received->levelsEnded; }, 5000));
    }

    bool receivesMoreChunks()
    {
        const std::size_t before = received->chunks.size();
        return QTest::qWaitFor([&] { return received->chunks.size() >= before + 3; }, 5000);
    }

    PulseConnection connection;
    PulseAudioSources sources{connection};
    AudioCapture capture{std::make_unique<PulseAudioInput>(connection), sources};
    std::shared_ptr<Received> received = std::make_shared<Received>();
    test::LogCapture log{"com.ondrila.app.audio"};
};

TEST_F(PulseCaptureTest, TwoSecondsOfAToneGiveAbout64000BytesOfMonoPcmWithLevels)
{
    test::ToneFeeder tone(QStringLiteral("micsink"));
    startReading();
    // An idle null sink takes a while to render again; count from a second after its first buffer,
    // as PipeWire drops a moment of audio now and then while the sink and its streams start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received->chunks.empty(); }, 5000));
    QTest::qWait(1000);
    const qsizetype before = received->bytes();
    QElapsedTimer recording;
    recording.start();
    QTest::qWait(2000);
    stopAndReadToEnd();
    const double seconds = double(recording.elapsed()) / 1000;

    // 16,000 frames of 2 bytes a second, give or take the buffer in flight at either end.
    EXPECT_NEAR(double(received->bytes() - before), 32000 * seconds, 2 * 2730);
    for (const QByteArray& chunk : received->chunks) {
        EXPECT_FALSE(chunk.isEmpty());
        EXPECT_EQ(chunk.size() % 2, 0);
    }
    ASSERT_FALSE(received->levels.empty());
    EXPECT_TRUE(std::ranges::all_of(received->levels, [](float level) { return level >= 0 && level <= 1; }));
    std::vector<float> sorted = received->levels;
    std::ranges::sort(sorted);
    // A sine of amplitude 0.5 is at -9 dBFS: level 0.82.
    EXPECT_NEAR(sorted[sorted.size() / 2], 0.82, 0.05);
}

TEST_F(PulseCaptureTest, SilenceHasLevelZero)
{
    startReading();
    // PipeWire's source may still carry the end of an earlier test's tone for a moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received->levels.empty() && received->levels.back() == 0; }, 5000));
    const std::size_t silent = received->levels.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return received->levels.size() >= silent + 5; }, 5000));
    stopAndReadToEnd();
    EXPECT_TRUE(std::all_of(received->levels.begin() + qsizetype(silent), received->levels.end(),
                            [](float level) { return level == 0; }));
}

TEST_F(PulseCaptureTest, RecordsFromTheChosenSource)
{
    test::TestSource chosen;
    capture.setPreferredInput(test::TestSource::name);
    startReading();
    EXPECT_EQ(test::recordingSources(), QStringList{test::TestSource::name});
    EXPECT_TRUE(receivesMoreChunks());
    stopAndReadToEnd();
    EXPECT_TRUE(test::recordingSources().isEmpty()) << "the stop ends the server's stream";
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(PulseCaptureTest, AnUnknownChoiceRecordsFromTheDefaultSource)
{
    capture.setPreferredInput(QStringLiteral("no_such_source"));
    startReading();
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral("info: The chosen microphone isn't connected; using the default input.")});
    EXPECT_EQ(test::recordingSources(), QStringList{defaultSource});
    EXPECT_TRUE(receivesMoreChunks());
    stopAndReadToEnd();
}

TEST_F(PulseCaptureTest, RemovingTheSourceMidRecordingGoesOnFromTheDefaultOverTheSameStreams)
{
    test::TestSource chosen;
    capture.setPreferredInput(test::TestSource::name);
    startReading();
    ASSERT_TRUE(receivesMoreChunks());

    chosen.removeSource();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(reinstalling); }, 5000));
    EXPECT_EQ(test::recordingSources(), QStringList{defaultSource});
    EXPECT_FALSE(received->audioEnded);
    EXPECT_TRUE(receivesMoreChunks());
    stopAndReadToEnd();
    EXPECT_EQ(log.lines(), QStringList{reinstalling});
}

// The daemon's microphone "mic" taken away: only the sinks' monitors are left.
class WithoutMicrophone {
public:
    WithoutMicrophone() { unload(); }
    ~WithoutMicrophone() { restore(); }

    void restore()
    {
        if (std::exchange(m_unloaded, false)) {
            test::pactl({u"load-module"_s, u"module-remap-source"_s, u"master=micsink.monitor"_s,
                         u"source_name="_s + defaultSource});
            test::pactl({u"set-default-source"_s, defaultSource});
        }
    }

private:
    void unload()
    {
        for (const QString& line : test::pactl({u"list"_s, u"short"_s, u"modules"_s}).split(u'\n')) {
            const QStringList fields = line.split(u'\t');
            if (fields.size() > 2 && fields[1] == u"module-remap-source"
                && fields[2].contains(u"source_name="_s + defaultSource)) {
                test::pactl({u"unload-module"_s, fields[0]});
                m_unloaded = true;
            }
        }
        ASSERT_TRUE(m_unloaded);
    }

    bool m_unloaded = false;
};

TEST_F(PulseCaptureTest, OnlyMonitorSourcesMeanNoInputDeviceUntilAMicrophoneAppears)
{
    WithoutMicrophone without;
    try {
        startReading();
        ADD_FAILURE() << "recorded without a microphone";
    } catch (const AudioCaptureError& error) {
        EXPECT_EQ(error, AudioCaptureError::noInputDevice());
    }
    EXPECT_TRUE(test::recordingSources().isEmpty());

    without.restore();
    startReading();
    EXPECT_EQ(test::recordingSources(), QStringList {defaultSource});
    stopAndReadToEnd();
}

TEST_F(PulseCaptureTest, RecordingNeedsNoPermission)
{
    EXPECT_EQ(capture.permission(), AudioCapture::Permission::granted);
    EXPECT_TRUE(QCoro::waitFor(capture.requestPermission()));
}

} // namespace
} // namespace ondrila
