#include "core/audio/audio_capture.h"

#include "core/audio/audio_capture_error.h"
#include "core/audio/level_meter.h"
#include "core/logging/log_categories.h"

#include <algorithm>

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
    std::lock_guard control(m_control);
    m_preferredInputUID = uid;
}

AudioCapture::Recording AudioCapture::startRecording()
{
    const Recording recording = Recording::open();
    startRecording(recording, startTicket());
    return recording;
}

bool AudioCapture::startRecording(const Recording& into, StartTicket ticket)
{
    std::lock_guard control(m_control);
    if (m_stops.load() != ticket.stopsBefore) {
        into.finish();
        return false;
    }
    if (permission() == Permission::denied) {
        into.finish();
        throw AudioCaptureError::permissionDenied();
    }
    try {
        stopLocked(false);
        installTap(into, selectInputSource());
    } catch (const AudioCaptureError&) {
        stopLocked(false);
        into.finish();
        throw;
    }
    return true;
}

void AudioCapture::stopRecording()
{
    ++m_stops;
    std::lock_guard control(m_control);
    stopLocked(true);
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

QString AudioCapture::selectInputSource()
{
    if (!m_preferredInputUID)
        return {};
    const std::vector<AudioSourceInfo> sources = m_sources.sources();
    const bool connected = std::ranges::any_of(
        sources, [&](const AudioSourceInfo& source) { return source.name == *m_preferredInputUID; });
    if (connected)
        return *m_preferredInputUID;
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
// the default source over the same streams.
void AudioCapture::handleStreamEnded(quint64 stream)
{
    std::lock_guard control(m_control);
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
