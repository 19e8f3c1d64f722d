#include "app/session/session_audio.h"

#include "platform/audio/fake/fake_audio_input.h"
#include "platform/audio/fake/fake_audio_sources.h"
#include "platform/audio/fake/fake_output_devices.h"
#include "platform/audio/fake/fake_session_sounds.h"
#include "tests/support/temp_settings.h"

#include <QTest>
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

// Fake devices that the test thread and the audio's thread may use at once.
class SharedOutputDevices final : public FakeOutputDevices {
public:
    template<typename F>
    auto locked(F f) -> decltype(f())
    {
        std::lock_guard lock(m_mutex);
        return f();
    }

    std::optional<QString> defaultOutputUID() override { return locked([&] { return FakeOutputDevices::defaultOutputUID(); }); }
    std::optional<bool> isMuted(const QString& uid) override { return locked([&] { return FakeOutputDevices::isMuted(uid); }); }
    MuteOutcome setMuted(bool muted, const QString& uid) override
    {
        return locked([&] { return FakeOutputDevices::setMuted(muted, uid); });
    }
    std::optional<LateOutcome> lateOutcome(const QString& uid) override
    {
        return locked([&] { return FakeOutputDevices::lateOutcome(uid); });
    }

private:
    std::recursive_mutex m_mutex;
};

// The server stalls as the dictation ends: the unmute's read goes unanswered. The unmute is tried
// again until the server answers, and a retry never lands in the next dictation.
TEST(CaptureSessionAudioTest, AnUnmuteTheServerLeftUnansweredIsTriedAgainUntilTheSoundIsBack)
{
    const QString speakers = QStringLiteral("spk");
    const int interval = int(OutputMuter::retryInterval.count());
    test::TempSettings settings;
    SharedOutputDevices devices;
    devices.mutedByUID = {{speakers, false}};
    devices.defaultUID = speakers;
    OutputMuter muter(devices, settings.store());
    FakeAudioSources sources;
    AudioCapture capture(std::make_unique<FakeAudioInput>(), sources);
    FakeSessionSounds sounds;
    CaptureSessionAudio audio(capture, muter, sounds);
    const auto muted = [&] { return devices.locked([&] { return devices.mutedByUID[speakers]; }); };

    audio.muteOutput();
    ASSERT_TRUE(QTest::qWaitFor(muted, 5000));
    devices.locked([&] { devices.stall(); });
    audio.unmute();
    QTest::qWait(interval * 3 / 2); // the unmute and a retry, unanswered
    EXPECT_TRUE(muted());
    devices.locked([&] { devices.catchUp(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !muted(); }, interval * 5)) << "never tried again";

    // The next dictation mutes while a retry is still owed: the retry leaves that mute alone.
    audio.muteOutput();
    ASSERT_TRUE(QTest::qWaitFor(muted, 5000));
    devices.locked([&] { devices.stall(); });
    audio.unmute();
    QTest::qWait(interval / 2);
    audio.muteOutput();
    devices.locked([&] { devices.catchUp(); });
    QTest::qWait(interval * 3);
    EXPECT_TRUE(muted()) << "a retry unmuted the next dictation";
    audio.unmute();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !muted(); }, 5000));
}

} // namespace
} // namespace ondrila
