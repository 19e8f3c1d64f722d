#include "core/audio/audio_capture.h"

#include "core/audio/audio_capture_error.h"
#include "core/audio/level_meter.h"
#include "core/logging/log_categories.h"

#include <algorithm>
#include <utility>

namespace ondrila {

AudioCapture::Recording AudioCapture::Recording::open()
{
    return {Channel<QByteArray>::create(Channel<QByteArray>::Buffering::unbounded),
            Channel<float>::create(Channel<float>::Buffering::newest1)};
}

void AudioCapture::Recording::finish() const
{
    audio->finish();
    levels->finish();
}

AudioCapture::AudioCapture(std::unique_ptr<AudioInput> input, AudioSources& sources)
    : m_input(std::move(input))
    , m_sources(sources)
{
}

AudioCapture::~AudioCapture()
{
    std::lock_guard control(m_control);
    stopLocked(false);
}

AudioCapture::Permission AudioCapture::permission() const
{
    return m_input->permission();
}

QCoro::Task<bool> AudioCapture::requestPermission()
{
    co_return m_input->requestPermission();
}

void AudioCapture::setPreferredInput(const std::optional<QString>& uid)
{
    std::lock_guard requests(m_requests);
    m_preferredInputUID = uid;
}

AudioCapture::Recording AudioCapture::startRecording()
{
    const Recording recording = Recording::open();
    startRecording(recording, startTicket());
    return recording;
}

AudioCapture::StartTicket AudioCapture::startTicket() const
{
    std::lock_guard requests(m_requests);
    return {m_stops};
}

bool AudioCapture::startRecording(const Recording& into, StartTicket ticket)
{
    std::unique_lock control(m_control);
    bool stopped = false;
    std::optional<QString> preferredUID;
    {
        std::lock_guard requests(m_requests);
        stopped = m_stops != ticket.stopsBefore;
        preferredUID = m_preferredInputUID;
    }
    if (stopped) {
        release(control);
        into.finish();
        return false;
    }
    if (permission() == Permission::denied) {
        release(control);
        into.finish();
        throw AudioCaptureError::permissionDenied();
    }
    try {
        stopLocked(false);
        installTap(into, selectInputSource(preferredUID));
    } catch (const AudioCaptureError&) {
        stopLocked(false);
        release(control);
        into.finish();
        throw;
    }
    release(control);
    std::lock_guard requests(m_requests);
    return m_stops == ticket.stopsBefore;
}

void AudioCapture::stopRecording()
{
    std::unique_lock requests(m_requests);
    ++m_stops;
    std::unique_lock control(m_control, std::try_to_lock);
    if (!control) {
        m_owed.stop = true; // the holder stops before it lets go
        return;
    }
    requests.unlock();
    stopLocked(true);
    release(control);
}

void AudioCapture::release(std::unique_lock<std::mutex>& control)
{
    for (;;) {
        std::unique_lock requests(m_requests);
        const Owed owed = std::exchange(m_owed, {});
        if (!owed.stop && !owed.restart) {
            control.unlock(); // while m_requests is held, so that nothing is owed to nobody
            return;
        }
        requests.unlock();
        if (owed.stop)
            stopLocked(true);
        if (owed.restart)
            restartLocked(*owed.restart);
    }
}

void AudioCapture::stopLocked(bool drain)
{
    std::optional<Tap> tap;
    {
        std::lock_guard lock(m_tapMutex);
        tap.swap(m_tap);
    }
    if (tap) {
        if (drain) {
            const QByteArray tail = tap->converter.drain();
            if (!tail.isEmpty())
                tap->recording.audio->send(tail);
        }
        tap->recording.finish();
    }
    m_input->stop();
}

QString AudioCapture::selectInputSource(const std::optional<QString>& preferredUID)
{
    if (!preferredUID)
        return {};
    const std::vector<AudioSourceInfo> sources = m_sources.sources();
    const bool connected = std::ranges::any_of(
        sources, [&](const AudioSourceInfo& source) { return source.name == *preferredUID; });
    if (connected)
        return *preferredUID;
    qCInfo(lcAudio, "The chosen microphone isn't connected; using the default input.");
    return {};
}

void AudioCapture::installTap(const Recording& recording, const QString& sourceName)
{
    const AudioFormat format = m_input->inputFormat();
    if (format.sampleRate <= 0 || format.channels <= 0)
        throw AudioCaptureError::noInputDevice();
    const std::optional<PCMConverter> converter = PCMConverter::make(format);
    if (!converter)
        throw AudioCaptureError::unsupportedFormat();

    const quint64 stream = ++m_lastStream;
    {
        std::lock_guard lock(m_tapMutex);
        m_tap = Tap{*converter, recording, stream};
    }
    AudioInput::Handlers handlers;
    handlers.buffer = [this](const PcmBuffer& buffer) { handleBuffer(buffer); };
    handlers.ended = [this, stream] {
        QMetaObject::invokeMethod(
            &m_ownThread, [this, stream] { handleStreamEnded(stream); }, Qt::QueuedConnection);
    };
    if (const std::optional<QString> failure = m_input->start(sourceName, std::move(handlers)))
        throw AudioCaptureError::engine(*failure);
}

void AudioCapture::handleBuffer(const PcmBuffer& buffer)
{
    const float level = LevelMeter::level(buffer);
    std::lock_guard lock(m_tapMutex);
    if (!m_tap)
        return;
    QByteArray bytes = m_tap->converter.convert(buffer);
    m_tap->recording.levels->send(level);
    if (!bytes.isEmpty())
        m_tap->recording.audio->send(std::move(bytes));
}

// The stream's source went away (or the sound server restarted): the recording goes on from
// the default source over the same streams. While another thread holds the control, that thread
// restarts once done, unless it replaced the stream meanwhile.
void AudioCapture::handleStreamEnded(quint64 stream)
{
    std::unique_lock requests(m_requests);
    std::unique_lock control(m_control, std::try_to_lock);
    if (!control) {
        m_owed.restart = stream;
        return;
    }
    requests.unlock();
    restartLocked(stream);
    release(control);
}

void AudioCapture::restartLocked(quint64 stream)
{
    Recording recording;
    {
        std::lock_guard lock(m_tapMutex);
        if (!m_tap || m_tap->stream != stream)
            return; // stopped or restarted meanwhile
        const QByteArray tail = m_tap->converter.drain();
        if (!tail.isEmpty())
            m_tap->recording.audio->send(tail);
        recording = m_tap->recording;
    }
    qCInfo(lcAudio, "Audio configuration changed; reinstalling the tap.");
    try {
        m_input->stop();
        installTap(recording, QString());
    } catch (const AudioCaptureError& error) {
        qCCritical(lcAudio, "Couldn't restart capture: %s", qUtf8Printable(error.description()));
        stopLocked(false);
    }
}

} // namespace ondrila
