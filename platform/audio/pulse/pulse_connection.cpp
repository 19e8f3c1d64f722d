#include "platform/audio/pulse/pulse_connection.h"

namespace ondrila {

PulseConnection::Lock::Lock(PulseConnection& connection)
    : m_connection(connection)
{
    connection.start();
    if (m_connection.m_loop)
        m_connection.m_pulse->threaded_mainloop_lock(m_connection.m_loop);
}

PulseConnection::Lock::~Lock()
{
    if (m_connection.m_loop)
        m_connection.m_pulse->threaded_mainloop_unlock(m_connection.m_loop);
}

PulseConnection::PulseConnection(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{
}

PulseConnection::~PulseConnection()
{
    if (!m_loop)
        return;
    {
        Lock lock(*this);
        m_sourceWatchers.clear();
        dropContext();
    }
    m_pulse->threaded_mainloop_stop(m_loop);
    m_pulse->threaded_mainloop_free(m_loop);
}

void PulseConnection::stop()
{
    if (!m_loop)
        return;
    {
        Lock lock(*this);
        m_stopped = true;
        m_sourceWatchers.clear();
    }
    m_pulse->threaded_mainloop_stop(m_loop);
}

void PulseConnection::start()
{
    std::call_once(m_started, [this] {
        m_pulse = PulseLibrary::get();
        if (!m_pulse)
            return;
        m_loop = m_pulse->threaded_mainloop_new();
        m_pulse->threaded_mainloop_set_name(m_loop, "ondrila-audio");
        m_pulse->threaded_mainloop_start(m_loop);
    });
}

pa_context* PulseConnection::context()
{
    if (!m_loop || m_stopped)
        return nullptr;
    if (m_context && !PA_CONTEXT_IS_GOOD(m_pulse->context_get_state(m_context)))
        dropContext(); // the server went away: connect anew
    if (!m_context && !connect())
        return nullptr;
    if (!m_sourceWatchers.empty() && !m_subscribed)
        subscribe();
    return m_context;
}

bool PulseConnection::connect()
{
    m_context = m_pulse->context_new(m_pulse->threaded_mainloop_get_api(m_loop), "Ondrila");
    if (!m_context)
        return false;
    ++m_connections;
    m_pulse->context_set_state_callback(m_context, onContextState, this);
    m_pulse->context_set_subscribe_callback(m_context, onSubscriptionEvent, this);
    const bool ready = m_pulse->context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0
        && waitUntil([this] { return m_pulse->context_get_state(m_context) == PA_CONTEXT_READY; });
    if (!ready)
        dropContext();
    return ready;
}

bool PulseConnection::waitUntil(const std::function<bool()>& finished)
{
    struct Deadline {
        const PulseLibrary* pulse;
        pa_threaded_mainloop* loop;
        bool passed = false;
    } deadline{m_pulse, m_loop};
    const auto onDeadline = [](pa_mainloop_api*, pa_time_event*, const timeval*, void* userdata) {
        auto* deadline = static_cast<Deadline*>(userdata);
        deadline->passed = true;
        deadline->pulse->threaded_mainloop_signal(deadline->loop, 0);
    };
    const pa_usec_t timeout = pa_usec_t(std::chrono::microseconds(m_timeout).count());
    pa_time_event* timer =
        m_pulse->context_rttime_new(m_context, m_pulse->rtclock_now() + timeout, onDeadline, &deadline);
    if (!timer)
        return finished();
    while (!finished() && !deadline.passed && PA_CONTEXT_IS_GOOD(m_pulse->context_get_state(m_context)))
        m_pulse->threaded_mainloop_wait(m_loop);
    m_pulse->threaded_mainloop_get_api(m_loop)->time_free(timer);
    return finished();
}

bool PulseConnection::await(pa_operation* operation, const bool& done)
{
    if (!operation)
        return false;
    waitUntil([&] { return done || m_pulse->operation_get_state(operation) != PA_OPERATION_RUNNING; });
    if (!done)
        m_pulse->operation_cancel(operation); // its callback won't run any more
    m_pulse->operation_unref(operation);
    return done;
}

void PulseConnection::wake()
{
    m_pulse->threaded_mainloop_signal(m_loop, 0);
}

bool PulseConnection::stillConnected(int connection) const
{
    return m_context && connection == m_connections && PA_CONTEXT_IS_GOOD(m_pulse->context_get_state(m_context));
}

int PulseConnection::addSourceWatcher(std::function<void()> changed)
{
    const int id = m_nextWatcherId++;
    m_sourceWatchers.emplace(id, std::move(changed));
    context(); // subscribes when connected; a later connection subscribes then
    return id;
}

void PulseConnection::removeSourceWatcher(int id)
{
    m_sourceWatchers.erase(id);
}

void PulseConnection::dropContext()
{
    if (!m_context)
        return;
    m_pulse->context_set_state_callback(m_context, nullptr, nullptr);
    m_pulse->context_set_subscribe_callback(m_context, nullptr, nullptr);
    m_pulse->context_disconnect(m_context);
    m_pulse->context_unref(m_context);
    m_context = nullptr;
    m_subscribed = false;
}

void PulseConnection::subscribe()
{
    struct Reply {
        PulseConnection* connection;
        bool done = false;
    } reply{this};
    const auto onDone = [](pa_context*, int, void* userdata) {
        auto* reply = static_cast<Reply*>(userdata);
        reply->done = true;
        reply->connection->wake();
    };
    const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
    m_subscribed = await(m_pulse->context_subscribe(m_context, mask, onDone, &reply), reply.done);
}

void PulseConnection::notifySourceWatchers()
{
    for (const auto& [id, changed] : m_sourceWatchers)
        changed();
}

void PulseConnection::onContextState(pa_context* context, void* self)
{
    auto* connection = static_cast<PulseConnection*>(self);
    connection->wake();
    if (!PA_CONTEXT_IS_GOOD(connection->m_pulse->context_get_state(context)))
        connection->notifySourceWatchers(); // every source is gone for us
}

void PulseConnection::onSubscriptionEvent(pa_context*, pa_subscription_event_type_t type,
                                          uint32_t, void* self)
{
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const int kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    const bool sourceCameOrWent =
        facility == PA_SUBSCRIPTION_EVENT_SOURCE && kind != PA_SUBSCRIPTION_EVENT_CHANGE;
    if (sourceCameOrWent || facility == PA_SUBSCRIPTION_EVENT_SERVER)
        static_cast<PulseConnection*>(self)->notifySourceWatchers();
}

} // namespace ondrila
