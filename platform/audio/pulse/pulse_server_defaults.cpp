#include "platform/audio/pulse/pulse_server_defaults.h"

#include "platform/audio/pulse/pulse_connection.h"

namespace ondrila {

std::optional<PulseServerDefaults> readServerDefaults(PulseConnection& connection)
{
    pa_context* context = connection.context();
    if (!context)
        return std::nullopt;
    struct Reply {
        PulseConnection* connection;
        PulseServerDefaults defaults;
        bool done = false;
    } reply{&connection, {}};
    const auto onInfo = [](pa_context*, const pa_server_info* info, void* userdata) {
        auto* reply = static_cast<Reply*>(userdata);
        if (info && info->default_sink_name)
            reply->defaults.sinkName = QString::fromUtf8(info->default_sink_name);
        if (info && info->default_source_name)
            reply->defaults.sourceName = QString::fromUtf8(info->default_source_name);
        reply->done = true;
        reply->connection->wake();
    };
    if (!connection.await(connection.pulse().context_get_server_info(context, onInfo, &reply), reply.done))
        return std::nullopt;
    return reply.defaults;
}

} // namespace ondrila
