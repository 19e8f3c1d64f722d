#pragma once

#include "core/async/channel.h"
#include "core/audio/audio_capture.h"
#include "core/audio/output_muter.h"
#include "core/async/serial_worker.h"
#include "platform/audio/session_sounds.h"

#include <QObject>

#include <memory>
#include <optional>

namespace ondrila {

// The microphone and the output mute, as a session uses them.
class SessionAudio {
public:
    virtual ~SessionAudio() = default;
    // A recording whose microphone is still starting: `started` gives true once it records, or
    // false when it could not start or was stopped first; the recording's streams then end.
    struct Start {
        AudioCapture::Recording recording;
        std::shared_ptr<Channel<bool>> started;
    };

    virtual void setPreferredInput(const std::optional<QString>& uid) = 0;
    // Returns at once; the sound server is asked elsewhere.
    virtual Start startRecording() = 0;
    // Also ends a start still under way.
    virtual void stopRecording() = 0;
    virtual void muteOutput() = 0;
    virtual void unmute() = 0;
};

// Everything a session asks of the sound server (the output mute and the session sounds) waits on
// it and writes the settings file: it runs on a thread of its own, in the order asked, so a key
// press never waits for it and a stop's sound never plays into an output that is still muted.
// The microphone starts on another thread, so that a start never waits behind a sound; a stop
// runs where it is asked, at once, as the end of the audio must leave without delay, except while
// the microphone is still starting: the start's thread then stops it once the server answered.
class CaptureSessionAudio final : public SessionAudio {
public:
    // `sounds` must outlive this.
    CaptureSessionAudio(AudioCapture& capture, OutputMuter& muter, SessionSounds& sounds)
        : m_capture(capture)
        , m_muter(muter)
        , m_sounds(sounds, m_worker)
    {
    }

    void setPreferredInput(const std::optional<QString>& uid) override { m_capture.setPreferredInput(uid); }
    Start startRecording() override;
    void stopRecording() override { m_capture.stopRecording(); }
    void muteOutput() override { m_worker.post([&muter = m_muter] { muter.muteOutput(); }); }
    // An unmute the sound server did not confirm is tried again, now and then, until it is.
    void unmute() override;
    // At launch: the mutes an earlier run left, undone on the same thread, before any mute.
    void restoreLeftoverMute() { m_worker.post([&muter = m_muter] { muter.restoreLeftover(); }); }

    // The session sounds, played on the same thread as the mute.
    SessionSounds& sounds() { return m_sounds; }

private:
    class QueuedSounds final : public SessionSounds {
    public:
        QueuedSounds(SessionSounds& sounds, SerialWorker& worker)
            : m_sounds(sounds)
            , m_worker(worker)
        {
        }
        void play(SessionSound sound) override { m_worker.post([&sounds = m_sounds, sound] { sounds.play(sound); }); }

    private:
        SessionSounds& m_sounds;
        SerialWorker& m_worker;
    };

    void retryUnmuteLater(int retriesLeft);

    AudioCapture& m_capture;
    OutputMuter& m_muter;
    QObject m_retryTimers; // on the thread that made this; before the workers, whose jobs use it
    SerialWorker m_worker {QStringLiteral("com.ondrila.app.session-audio"), "ondrila-sesaudio"};
    SerialWorker m_starter {QStringLiteral("com.ondrila.app.microphone-start"), "ondrila-micstart"};
    QueuedSounds m_sounds;
};

} // namespace ondrila
