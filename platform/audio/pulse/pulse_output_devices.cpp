#include "platform/audio/pulse/pulse_output_devices.h"

#include "platform/audio/pulse/pulse_connection.h"
#include "platform/audio/pulse/pulse_server_defaults.h"

namespace ondrila {

PulseOutputDevices::PulseOutputDevices(PulseConnection& connection)
    : m_connection(connection)
{
}

std::optional<QString> PulseOutputDevices::defaultOutputUID()
{
    PulseConnection::Lock lock(m_connection);
    const std::optional<PulseServerDefaults> defaults = readServerDefaults(m_connection);
    if (!defaults || defaults->sinkName.isEmpty())
        return std::nullopt;
    return defaults->sinkName;
}

std::optional<bool> PulseOutputDevices::isMuted(const QString& uid)
{
    PulseConnection::Lock lock(m_connection);
    pa_context* context = m_connection.context();
    if (!context)
        return std::nullopt;
    struct Reply {
        PulseConnection* connection;
        std::optional<bool> muted;
        bool done = false;
    } reply{&m_connection, {}};
    const auto onSink = [](pa_context*, const pa_sink_info* info, int last, void* userdata) {
        auto* reply = static_cast<Reply*>(userdata);
        if (last == 0 && info) {
            reply->muted = info->mute != 0;
            return;
        }
        reply->done = true;
        reply->connection->wake();
    };
    const QByteArray name = uid.toUtf8();
    const bool answered = m_connection.await(
        m_connection.pulse().context_get_sink_info_by_name(context, name.constData(), onSink, &reply), reply.done);
    return answered ? reply.muted : std::nullopt;
}

MuteOutcome PulseOutputDevices::setMuted(bool muted, const QString& uid)
{
    PulseConnection::Lock lock(m_connection);
    pa_context* context = m_connection.context();
    if (!context)
        return MuteOutcome::refused;
    struct Reply {
        PulseConnection* connection;
        bool succeeded = false;
        bool done = false;
    } reply{&m_connection};
    const auto onDone = [](pa_context*, int success, void* userdata) {
        auto* reply = static_cast<Reply*>(userdata);
        reply->succeeded = success != 0;
        reply->done = true;
        reply->connection->wake();
    };
    const QByteArray name = uid.toUtf8();
    pa_operation* operation =
        m_connection.pulse().context_set_sink_mute_by_name(context, name.constData(), muted, onDone, &reply);
    if (!operation)
        return MuteOutcome::refused;
    // Sent: unanswered (in time, or before the connection broke), it may still be applied.
    if (!m_connection.await(operation, reply.done))
        return MuteOutcome::timedOut;
    return reply.succeeded ? MuteOutcome::done : MuteOutcome::refused;
}

} // namespace ondrila
