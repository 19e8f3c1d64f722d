#pragma once

#include "platform/audio/pulse/pulse_library.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>

namespace ondrila {

// The program's one connection to the sound server: a threaded main loop, started with the
// library on first use, and a context that connects on first use and again after the server went
// away. Every call that waits on the server gives up after the timeout, which its caller reads as
// absence; so does a missing library.
//
// libpulse calls back on the loop's thread with the loop's lock held; callbacks never take the
// lock themselves and never call the connection's waiting functions.
class PulseConnection {
public:
    explicit PulseConnection(std::chrono::milliseconds timeout = std::chrono::seconds(2));
    ~PulseConnection();

    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Holds the loop's lock; every function below needs it held.
    class Lock {
    public:
        explicit Lock(PulseConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        const PulseConnection& m_connection;
    };

    // The connected context, connecting first when needed; null when the server can't be
    // reached in time.
    pa_context* context();
    // The library's functions; there is one whenever context() gave a context.
    const PulseLibrary& pulse() const { return *m_pulse; }

    // Waits until `finished()`; false when the time ran out or the connection broke first.
    bool waitUntil(const std::function<bool()>& finished);
    // Waits for an operation whose callback sets `done` and calls wake(); false when it didn't
    // start, the time ran out (it is then cancelled) or the connection broke. Releases `operation`.
    bool await(pa_operation* operation, const bool& done);
    // From a callback: wakes the caller that waits.
    void wake();

    // The context's connection, numbered from the first; a call sent on it is still on it while
    // stillConnected() says so, and the server answers calls in the order it was sent them.
    int connection() const { return m_connections; }
    bool stillConnected(int connection) const;

    // Calls `changed` on the loop's thread whenever a source comes or goes, the server's
    // defaults change or the connection breaks, until removed. `changed` must not block.
    int addSourceWatcher(std::function<void()> changed);
    void removeSourceWatcher(int id);

    // Ends the loop's thread for good, as the program ends: from then on every call finds no
    // server, and a call still waiting for one never returns. Without the lock held.
    void stop();

private:
    void start();
    bool connect();
    void dropContext();
    void subscribe();
    void notifySourceWatchers();

    static void onContextState(pa_context* context, void* self);
    static void onSubscriptionEvent(pa_context* context, pa_subscription_event_type_t type,
                                    uint32_t index, void* self);

    const std::chrono::milliseconds m_timeout;
    std::once_flag m_started;
    const PulseLibrary* m_pulse = nullptr;
    pa_threaded_mainloop* m_loop = nullptr; // none without the library
    pa_context* m_context = nullptr;
    bool m_subscribed = false; // to source and server events, on the current context
    bool m_stopped = false;
    int m_connections = 0; // contexts made
    std::map<int, std::function<void()>> m_sourceWatchers;
    int m_nextWatcherId = 0;
};

} // namespace ondrila
