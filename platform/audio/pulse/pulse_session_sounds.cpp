#include "platform/audio/pulse/pulse_session_sounds.h"

#include "platform/audio/pulse/pulse_connection.h"
#include "platform/audio/session_sound_wave.h"


namespace ondrila {

namespace {

const char* sampleName(SessionSound sound)
{
    switch (sound) {
    case SessionSound::start:
        return "ondrila-session-start";
    case SessionSound::stop:
        return "ondrila-session-stop";
    case SessionSound::cancel:
        return "ondrila-session-cancel";
    }
    return "";
}

} // namespace

PulseSessionSounds::PulseSessionSounds(PulseConnection& connection)
    : m_connection(connection)
{
}

void PulseSessionSounds::play(SessionSound sound)
{
    PulseConnection::Lock lock(m_connection);
    pa_context* context = m_connection.context();
    if (!context)
        return;
    // An unanswered request gives up at once: only a refusal means the sample must be uploaded.
    const std::optional<bool> played = playCached(context, sound);
    if (played == false && upload(context, sound))
        playCached(context, sound);
}

std::optional<bool> PulseSessionSounds::playCached(pa_context* context, SessionSound sound)
{
    struct Reply {
        PulseConnection* connection;
        bool played = false;
        bool done = false;
    } reply{&m_connection};
    const auto onDone = [](pa_context*, int success, void* userdata) {
        auto* reply = static_cast<Reply*>(userdata);
        reply->played = success != 0;
        reply->done = true;
        reply->connection->wake();
    };
    const PulseLibrary& pulse = m_connection.pulse();
    const pa_volume_t volume = pulse.sw_volume_from_linear(SessionSounds::volume);
    const bool answered = m_connection.await(
        pulse.context_play_sample(context, sampleName(sound), nullptr, volume, onDone, &reply), reply.done);
    if (!answered)
        return std::nullopt;
    return reply.played;
}

bool PulseSessionSounds::upload(pa_context* context, SessionSound sound)
{
    const std::vector<qint16> wave = sessionSoundWave(sound);
    const std::size_t bytes = wave.size() * sizeof(qint16);
    const pa_sample_spec spec {PA_SAMPLE_S16LE, sessionSoundRate, 1};
    const PulseLibrary& pulse = m_connection.pulse();
    pa_stream* stream = pulse.stream_new(context, sampleName(sound), &spec, nullptr);
    if (!stream)
        return false;
    const auto onState = [](pa_stream*, void* connection) { static_cast<PulseConnection*>(connection)->wake(); };
    pulse.stream_set_state_callback(stream, onState, &m_connection);
    const auto state = [&pulse, stream] { return pulse.stream_get_state(stream); };
    bool uploaded = pulse.stream_connect_upload(stream, bytes) == 0
        && m_connection.waitUntil([&] { return state() != PA_STREAM_CREATING && state() != PA_STREAM_UNCONNECTED; })
        && state() == PA_STREAM_READY
        && pulse.stream_write(stream, wave.data(), bytes, nullptr, 0, PA_SEEK_RELATIVE) == 0
        && pulse.stream_finish_upload(stream) == 0
        && m_connection.waitUntil([&] { return state() != PA_STREAM_READY; });
    uploaded = uploaded && state() == PA_STREAM_TERMINATED;
    pulse.stream_set_state_callback(stream, nullptr, nullptr);
    if (state() == PA_STREAM_READY || state() == PA_STREAM_CREATING)
        pulse.stream_disconnect(stream);
    pulse.stream_unref(stream);
    return uploaded;
}

} // namespace ondrila
