#pragma once

#include "core/audio/audio_capture.h"
#include "core/audio/output_muter.h"
#include "core/async/serial_worker.h"
#include "platform/audio/session_sounds.h"

#include <optional>

namespace ondrila {

// The microphone and the output mute, as a session uses them.
class SessionAudio {
public:
    virtual ~SessionAudio() = default;
    virtual void setPreferredInput(const std::optional<QString>& uid) = 0;
    // Throws AudioCaptureError when the capture cannot start.
    virtual AudioCapture::Recording startRecording() = 0;
    virtual void stopRecording() = 0;
    virtual void muteOutput() = 0;
    virtual void unmute() = 0;
};

// Everything a session asks of the sound server (the output mute and the session sounds) waits on
// it and writes the settings file: it runs on a thread of its own, in the order asked, so a key
// press never waits for it and a stop's sound never plays into an output that is still muted.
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
    AudioCapture::Recording startRecording() override { return m_capture.startRecording(); }
    void stopRecording() override { m_capture.stopRecording(); }
    void muteOutput() override { m_worker.post([&muter = m_muter] { muter.muteOutput(); }); }
    void unmute() override { m_worker.post([&muter = m_muter] { muter.unmute(); }); }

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

    AudioCapture& m_capture;
    OutputMuter& m_muter;
    SerialWorker m_worker {QStringLiteral("com.ondrila.app.session-audio"), "ondrila-sesaudio"};
    QueuedSounds m_sounds;
};

} // namespace ondrila
