#include "platform/audio/pulse/pulse_audio_input.h"

#include "platform/audio/pulse/pulse_audio_sources.h"
#include "platform/audio/pulse/pulse_connection.h"
#include "platform/audio/pulse/pulse_server_defaults.h"

#include <algorithm>

namespace ondrila {
namespace {

// Two channels at the hand-off rate, whatever the source has: the program mixes them down
// itself and measures the level of the first. A server asked for one channel mixes a stereo
// source down its own way, and they differ: PulseAudio averages the channels, PipeWire adds them
// at -3 dB each, so that a sound alike on both (a mono microphone's) comes 3 dB louder than its
// channels. A mono source comes as two like channels on both.
constexpr AudioFormat recordFormat{16000, 2, SampleType::int16};
constexpr pa_sample_spec recordSpec{PA_SAMPLE_S16LE, 16000, 2};
// One buffer per read: about 1,365 frames.
constexpr uint32_t fragmentBytes = 1365 * 4;

QString lastError(const PulseLibrary& pulse, pa_context* context)
{
    return QString::fromUtf8(pulse.strerror(pulse.context_errno(context)));
}

} // namespace

PulseAudioInput::PulseAudioInput(PulseConnection& connection)
    : m_connection(connection)
{
}

PulseAudioInput::~PulseAudioInput()
{
    stop();
}

AudioFormat PulseAudioInput::inputFormat()
{
    PulseConnection::Lock lock(m_connection);
    const std::optional<PulseServerDefaults> defaults = readServerDefaults(m_connection);
    // The server names a default source whenever it has any; a server whose sources all record
    // what its sinks play (monitors) has no microphone.
    if (!defaults || defaults->sourceName.isEmpty())
        return {};
    const std::vector<AudioSourceInfo> sources = readSources(m_connection);
    if (std::ranges::none_of(sources, [](const AudioSourceInfo& source) { return !source.isMonitor; }))
        return {};
    return recordFormat;
}

std::optional<QString> PulseAudioInput::start(const QString& sourceName, Handlers handlers)
{
    PulseConnection::Lock lock(m_connection);
    stopLocked();
    pa_context* context = m_connection.context();
    if (!context)
        return QStringLiteral("The sound server can't be reached.");
    const PulseLibrary& pulse = m_connection.pulse();
    m_stream = pulse.stream_new(context, "Voice input", &recordSpec, nullptr);
    if (!m_stream)
        return lastError(pulse, context);
    m_handlers = std::move(handlers);
    m_ready = false;
    pulse.stream_set_state_callback(m_stream, onStreamState, this);
    pulse.stream_set_read_callback(m_stream, onReadable, this);

    pa_buffer_attr attributes;
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = uint32_t(-1);
    attributes.prebuf = uint32_t(-1);
    attributes.minreq = uint32_t(-1);
    attributes.fragsize = fragmentBytes;
    const QByteArray device = sourceName.toUtf8();
    // Unmovable: when its source goes away the server ends the stream instead of moving it
    // elsewhere on its own, and the capture picks the next source itself.
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    const int connected = pulse.stream_connect_record(
        m_stream, sourceName.isEmpty() ? nullptr : device.constData(), &attributes, flags);
    const bool ready = connected == 0 && m_connection.waitUntil([this, &pulse] {
        return pulse.stream_get_state(m_stream) != PA_STREAM_CREATING;
    }) && pulse.stream_get_state(m_stream) == PA_STREAM_READY;
    if (!ready) {
        const QString error = pulse.context_errno(context) != PA_OK
            ? lastError(pulse, context)
            : QStringLiteral("The sound server didn't answer in time.");
        stopLocked();
        return error;
    }
    return std::nullopt;
}

void PulseAudioInput::stop()
{
    PulseConnection::Lock lock(m_connection);
    stopLocked();
}

void PulseAudioInput::stopLocked()
{
    if (m_stream) {
        const PulseLibrary& pulse = m_connection.pulse();
        pulse.stream_set_state_callback(m_stream, nullptr, nullptr);
        pulse.stream_set_read_callback(m_stream, nullptr, nullptr);
        pulse.stream_disconnect(m_stream);
        pulse.stream_unref(m_stream);
        m_stream = nullptr;
    }
    m_ready = false;
    m_handlers = {};
}

void PulseAudioInput::onStreamState(pa_stream* stream, void* self)
{
    auto* input = static_cast<PulseAudioInput*>(self);
    input->m_connection.wake();
    switch (input->m_connection.pulse().stream_get_state(stream)) {
    case PA_STREAM_READY:
        input->m_ready = true;
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        // Only a stream that was running ends under us; a failed start is start()'s to report.
        if (std::exchange(input->m_ready, false) && input->m_handlers.ended)
            input->m_handlers.ended();
        break;
    default:
        break;
    }
}

void PulseAudioInput::onReadable(pa_stream* stream, size_t, void* self)
{
    auto* input = static_cast<PulseAudioInput*>(self);
    const PulseLibrary& pulse = input->m_connection.pulse();
    while (pulse.stream_readable_size(stream) > 0) {
        const void* data = nullptr;
        size_t length = 0;
        if (pulse.stream_peek(stream, &data, &length) < 0 || length == 0)
            return;
        if (data && input->m_handlers.buffer) // no data: a hole in the stream
            input->m_handlers.buffer(PcmBuffer{recordFormat,
                                               QByteArray(static_cast<const char*>(data), qsizetype(length))});
        pulse.stream_drop(stream);
    }
}

} // namespace ondrila
