#include "app/session/session_audio.h"

#include "core/audio/audio_capture_error.h"
#include "core/logging/log_categories.h"

#include <QTimer>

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

void CaptureSessionAudio::unmute()
{
    m_worker.post([this] {
        if (m_muter.unmute())
            retryUnmuteLater(OutputMuter::retries);
    });
}

// From the worker: the timer runs on this object's thread, and the retry on the worker again.
void CaptureSessionAudio::retryUnmuteLater(int retriesLeft)
{
    if (retriesLeft == 0)
        return;
    QMetaObject::invokeMethod(
        &m_retryTimers,
        [this, retriesLeft] {
            QTimer::singleShot(OutputMuter::retryInterval, &m_retryTimers, [this, retriesLeft] {
                m_worker.post([this, retriesLeft] {
                    if (m_muter.retryUnmute())
                        retryUnmuteLater(retriesLeft - 1);
                });
            });
        },
        Qt::QueuedConnection);
}

} // namespace ondrila
