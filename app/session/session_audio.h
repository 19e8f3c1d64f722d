#pragma once

#include "core/audio/audio_capture.h"
#include "core/audio/output_muter.h"
#include "core/async/serial_worker.h"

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

class CaptureSessionAudio final : public SessionAudio {
public:
    CaptureSessionAudio(AudioCapture& capture, OutputMuter& muter)
        : m_capture(capture)
        , m_muter(muter)
    {
    }

    void setPreferredInput(const std::optional<QString>& uid) override { m_capture.setPreferredInput(uid); }
    AudioCapture::Recording startRecording() override { return m_capture.startRecording(); }
    void stopRecording() override { m_capture.stopRecording(); }
    // The mute waits on the sound server and writes the settings file: it runs on a thread of its
    // own, in the order asked, so the stop press never waits for it.
    void muteOutput() override { m_muteWorker.post([&muter = m_muter] { muter.muteOutput(); }); }
    void unmute() override { m_muteWorker.post([&muter = m_muter] { muter.unmute(); }); }

private:
    AudioCapture& m_capture;
    OutputMuter& m_muter;
    SerialWorker m_muteWorker {QStringLiteral("com.ondrila.app.output-mute"), "ondrila-mute"};
};

} // namespace ondrila
