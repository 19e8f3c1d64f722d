#include "app/session/session_audio.h"

#include "platform/audio/fake/fake_audio_input.h"
#include "platform/audio/fake/fake_audio_sources.h"
#include "platform/audio/fake/fake_output_devices.h"
#include "tests/support/temp_settings.h"

#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace ondrila {
namespace {

// Output devices whose writes wait until the test opens the gate, as a busy sound server would.
class GatedOutputDevices final : public FakeOutputDevices {
public:
    MuteOutcome setMuted(bool muted, const QString& uid) override
    {
        std::unique_lock lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
        threads.append(QThread::currentThread());
        return FakeOutputDevices::setMuted(muted, uid);
    }

    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }

    QList<QThread*> threads;

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Sounds that note each one played in the devices' list of writes.
class NotedSounds final : public SessionSounds {
public:
    explicit NotedSounds(QStringList& writes)
        : m_writes(writes)
    {
    }
    void play(SessionSound sound) override
    {
        m_writes.append(sound == SessionSound::stop ? QStringLiteral("play stop") : QStringLiteral("play other"));
    }

private:
    QStringList& m_writes;
};

TEST(CaptureSessionAudioTest, MuteUnmuteAndSoundsNeverWaitForTheSoundServerAndKeepTheirOrder)
{
    test::TempSettings settings;
    GatedOutputDevices devices;
    devices.mutedByUID = {{QStringLiteral("spk"), false}};
    devices.defaultUID = QStringLiteral("spk");
    OutputMuter muter(devices, settings.store());
    FakeAudioSources sources;
    AudioCapture capture(std::make_unique<FakeAudioInput>(), sources);
    {
        NotedSounds sounds(devices.writes);
        CaptureSessionAudio audio(capture, muter, sounds);
        // All return although the server has not answered the first yet.
        audio.muteOutput();
        audio.unmute();
        audio.sounds().play(SessionSound::stop);
        EXPECT_TRUE(devices.writes.isEmpty());
        devices.open();
    } // the jobs already asked for run before the audio goes

    // The stop's sound plays only once the output is unmuted.
    EXPECT_EQ(devices.writes,
              QStringList({QStringLiteral("mute spk"), QStringLiteral("unmute spk"), QStringLiteral("play stop")}));
    ASSERT_EQ(devices.threads.size(), 2);
    EXPECT_NE(devices.threads[0], QThread::currentThread());
    EXPECT_FALSE(settings.store().contains(OutputMuter::backupKey));
}

} // namespace
} // namespace ondrila
