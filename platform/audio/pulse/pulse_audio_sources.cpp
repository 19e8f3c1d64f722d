#include "platform/audio/pulse/pulse_audio_sources.h"

#include "platform/audio/pulse/pulse_connection.h"
#include "platform/audio/pulse/pulse_server_defaults.h"

namespace ondrila {
namespace {

class PulseWatch : public AudioSources::Watch {
public:
    PulseWatch(PulseConnection& connection, int id)
        : m_connection(connection)
        , m_id(id)
    {
    }
    ~PulseWatch() override
    {
        PulseConnection::Lock lock(m_connection);
        m_connection.removeSourceWatcher(m_id);
    }

private:
    PulseConnection& m_connection;
    int m_id;
};

} // namespace

PulseAudioSources::PulseAudioSources(PulseConnection& connection)
    : m_connection(connection)
{
}

std::vector<AudioSourceInfo> readSources(PulseConnection& connection)
{
    pa_context* context = connection.context();
    if (!context)
        return {};
    struct Reply {
        PulseConnection* connection;
        std::vector<AudioSourceInfo> sources;
        bool failed = false;
        bool done = false;
    } reply{&connection, {}};
    const auto onSource = [](pa_context*, const pa_source_info* info, int last, void* userdata) {
        auto* reply = static_cast<Reply*>(userdata);
        if (last == 0 && info && info->name) {
            reply->sources.push_back({QString::fromUtf8(info->name),
                                      info->description ? QString::fromUtf8(info->description) : QString(),
                                      info->monitor_of_sink != PA_INVALID_INDEX});
            return;
        }
        reply->failed = last < 0;
        reply->done = true;
        reply->connection->wake();
    };
    const bool answered =
        connection.await(connection.pulse().context_get_source_info_list(context, onSource, &reply), reply.done);
    if (!answered || reply.failed)
        return {};
    return reply.sources;
}

std::vector<AudioSourceInfo> PulseAudioSources::sources()
{
    PulseConnection::Lock lock(m_connection);
    return readSources(m_connection);
}

std::optional<QString> PulseAudioSources::defaultSourceName()
{
    PulseConnection::Lock lock(m_connection);
    const std::optional<PulseServerDefaults> defaults = readServerDefaults(m_connection);
    if (!defaults || defaults->sourceName.isEmpty())
        return std::nullopt;
    return defaults->sourceName;
}

std::unique_ptr<AudioSources::Watch> PulseAudioSources::watch(std::function<void()> changed)
{
    PulseConnection::Lock lock(m_connection);
    const int id = m_connection.addSourceWatcher(std::move(changed));
    return std::make_unique<PulseWatch>(m_connection, id);
}

} // namespace ondrila
