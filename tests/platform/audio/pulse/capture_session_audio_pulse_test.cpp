#include "app/session/session_audio.h"

#include "platform/audio/fake/fake_output_devices.h"
#include "platform/audio/fake/fake_session_sounds.h"
#include "platform/audio/pulse/pulse_audio_input.h"
#include "platform/audio/pulse/pulse_audio_sources.h"
#include "platform/audio/pulse/pulse_connection.h"
#include "tests/core/audio/channel_reading.h"
#include "tests/platform/audio/pulse/pulse_test_server.h"
#include "tests/support/gui_thread_ticker.h"
#include "tests/support/stopped_sound_server.h"
#include "tests/support/temp_settings.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace ondrila {
namespace {

// The session's microphone over the test server, as the program builds it.
TEST(CaptureSessionAudioPulseTest, AStopWhileTheServerHoldsTheStartLeavesTheGuiThreadFree)
{
    PulseConnection connection;
    PulseAudioSources sources(connection);
    AudioCapture capture(std::make_unique<PulseAudioInput>(connection), sources);
    FakeOutputDevices devices;
    test::TempSettings settings;
    OutputMuter muter(devices, settings.store());
    FakeSessionSounds sounds;
    CaptureSessionAudio audio(capture, muter, sounds);
    ASSERT_TRUE(capture.startRecording().audio); // connected, as a running program is
    capture.stopRecording();

    std::optional<test::GuiThreadTicker> ticker;
    ticker.emplace();
    test::StoppedSoundServer server;
    ASSERT_TRUE(server.stopped) << "needs the test server's pid";
    const SessionAudio::Start start = audio.startRecording();
    QTest::qWait(100);
    audio.stopRecording();
    QTest::qWait(700);
    server.resume();
    const std::vector<bool> started = test::valuesUntilEnd(start.started);
    const qint64 longestGap = ticker->longestGapMs();
    ticker.reset();

    EXPECT_LT(longestGap, test::GuiThreadTicker::busyMachineGap.count()) << "ms the GUI thread waited";
    std::printf("longest gap between two 10 ms ticks: %lld ms\n", static_cast<long long>(longestGap));
    EXPECT_EQ(started, std::vector<bool> {false});
    test::valuesUntilEnd(start.recording.audio); // ends
    EXPECT_TRUE(QTest::qWaitFor([] { return test::recordingSources().isEmpty(); }, 5000))
        << "the stop was never carried out";
}

} // namespace
} // namespace ondrila
