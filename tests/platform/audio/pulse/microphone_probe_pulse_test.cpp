#include "app/onboarding/microphone_probe.h"

#include "core/async/sleep.h"
#include "platform/audio/pulse/pulse_audio_input.h"
#include "platform/audio/pulse/pulse_audio_sources.h"
#include "platform/audio/pulse/pulse_connection.h"
#include "tests/platform/audio/pulse/pulse_test_server.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// The microphone test on the sound server, beside a session's recording of the same source.
TEST(MicrophoneProbePulseTest, HearsAToneOnTheChosenSourceWhileASessionRecordsIt)
{
    PulseConnection connection;
    PulseAudioSources sources {connection};
    const test::TestSource microphone;
    AudioCapture session {std::make_unique<PulseAudioInput>(connection), sources};
    session.setPreferredInput(test::TestSource::name);
    const AudioCapture::Recording recording = session.startRecording();

    MicrophoneProbe probe {std::make_unique<PulseAudioInput>(connection), sources, sleepFor};
    probe.start(test::TestSource::name);
    ASSERT_TRUE(probe.isRunning()) << probe.failure().value_or(QString()).toStdString();
    EXPECT_EQ(probe.deviceName(), QStringLiteral("Test Microphone"));
    EXPECT_EQ(test::recordingSources().count(test::TestSource::name), 2) << "both record the microphone";

    const test::ToneFeeder tone(test::TestSource::sinkName);
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.heardVoice(); }, 10000)) << "the tone was never heard";
    EXPECT_LT(probe.pendingAudioChunks(), 3u);
    probe.stop();
    session.stopRecording();
}

} // namespace
} // namespace ondrila
