#include "platform/audio/pulse/pulse_output_devices.h"

#include "platform/audio/pulse/pulse_connection.h"
#include "platform/audio/pulse/pulse_server_defaults.h"

namespace ondrila {

struct PulseOutputDevices::Reply {
    PulseConnection* connection;
    std::optional<bool> applied; // once the server answered
    bool done = false;
};

PulseOutputDevices::PulseOutputDevices(PulseConnection& connection)
    : m_connection(connection)
{
}

PulseOutputDevices::~PulseOutputDevices()
{
    if (m_lateWrites.empty())
        return;
    PulseConnection::Lock lock(m_connection);
    while (!m_lateWrites.empty())
        forgetLateWrite(m_lateWrites.begin()->first);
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
    const int connection = m_connection.connection(); // another thread may connect anew while this waits
    auto reply = std::make_unique<Reply>(Reply{&m_connection});
    const auto onDone = [](pa_context* context, int success, void* userdata) {
        auto* reply = static_cast<Reply*>(userdata);
        // libpulse answers its own time-out as a failure, though the server may still apply it.
        if (success || reply->connection->pulse().context_errno(context) != PA_ERR_TIMEOUT)
            reply->applied = success != 0;
        reply->done = true;
        reply->connection->wake();
    };
    const QByteArray name = uid.toUtf8();
    const PulseLibrary& pulse = m_connection.pulse();
    pa_operation* operation = pulse.context_set_sink_mute_by_name(context, name.constData(), muted, onDone, reply.get());
    if (!operation)
        return MuteOutcome::refused;
    forgetLateWrite(uid); // this write comes after it
    m_connection.waitUntil([&] { return reply->done || pulse.operation_get_state(operation) != PA_OPERATION_RUNNING; });
    if (reply->applied) {
        pulse.operation_unref(operation);
        return *reply->applied ? MuteOutcome::applied : MuteOutcome::refused;
    }
    // Sent: unanswered in time, or before the connection broke, it may be applied yet.
    m_lateWrites.emplace(uid, LateWrite{operation, std::move(reply), connection});
    return MuteOutcome::unknown;
}

std::optional<LateOutcome> PulseOutputDevices::lateOutcome(const QString& uid)
{
    PulseConnection::Lock lock(m_connection);
    const auto late = m_lateWrites.find(uid);
    if (late == m_lateWrites.end())
        return std::nullopt;
    if (const std::optional<bool> applied = late->second.reply->applied)
        return *applied ? LateOutcome::applied : LateOutcome::refused;
    // Unanswered: the server holds it while the connection lasts, even once libpulse gave up on it.
    // A broken connection cancelled it.
    if (!m_connection.stillConnected(late->second.connection))
        return LateOutcome::lost;
    return late->second.reply->done ? LateOutcome::unheard : LateOutcome::pending;
}

void PulseOutputDevices::forgetLateWrite(const QString& uid)
{
    const auto late = m_lateWrites.find(uid);
    if (late == m_lateWrites.end())
        return;
    const PulseLibrary& pulse = m_connection.pulse();
    if (pulse.operation_get_state(late->second.operation) == PA_OPERATION_RUNNING)
        pulse.operation_cancel(late->second.operation); // its callback won't run any more
    pulse.operation_unref(late->second.operation);
    m_lateWrites.erase(late);
}

} // namespace ondrila
