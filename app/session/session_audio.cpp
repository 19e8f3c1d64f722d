#include "app/session/session_audio.h"

#include "core/audio/audio_capture_error.h"
#include "core/logging/log_categories.h"

namespace ondrila {

SessionAudio::Start CaptureSessionAudio::startRecording()
{
    const Start start {AudioCapture::Recording::open(), Channel<bool>::create()};
    m_starter.post([&capture = m_capture, start, ticket = m_capture.startTicket()] {
        bool started = false;
        try {
            started = capture.startRecording(start.recording, ticket);
        } catch (const AudioCaptureError& error) {
            qCWarning(lcAudio, "The microphone didn't start: %s", qUtf8Printable(error.description()));
        }
        start.started->send(started);
        start.started->finish();
    });
    return start;
}

} // namespace ondrila
