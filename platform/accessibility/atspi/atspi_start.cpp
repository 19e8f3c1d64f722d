#include "platform/accessibility/atspi/atspi_start.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atspi/atspi.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace ondrila {
namespace {

// Runs `step` on the main thread and waits for it, `limit` at most; false when it did not run,
// and then it never will.
bool runOnMainThread(const std::function<void()>& step, std::chrono::milliseconds limit)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        step();
        return true;
    }
    struct Handoff {
        std::mutex mutex;
        std::condition_variable ran;
        bool done = false;
        bool abandoned = false;
    };
    const auto handoff = std::make_shared<Handoff>();
    QMetaObject::invokeMethod(
        app,
        [handoff, step] {
            const std::lock_guard lock(handoff->mutex);
            if (handoff->abandoned)
                return;
            step();
            handoff->done = true;
            handoff->ran.notify_one();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(handoff->mutex);
    if (!handoff->ran.wait_for(lock, limit, [&] { return handoff->done; }))
        handoff->abandoned = true;
    return handoff->done;
}

} // namespace

// libatspi's start-up hands its bus connection to GLib's default context, which the main thread's
// event loop serves, and a connection served by one thread while another calls through it makes
// libdbus read a watch that is being replaced (it aborts, or crashes). So the bus is opened here,
// the one step that waits for another process; the start-up itself, which only queues messages,
// runs on the main thread, where nothing serves the default context meanwhile; and it moves the
// connection to this thread's context before this thread makes its first call.
AtspiStart startAtspi(std::chrono::milliseconds mainThreadLimit)
{
    if (atspi_is_initialized())
        return AtspiStart::running;
    if (!atspi_get_a11y_bus())
        return AtspiStart::noBus;
    GMainContext* own = g_main_context_get_thread_default();
    int result = 2;
    const bool ran = runOnMainThread(
        [&result, own] {
            result = atspi_init();
            if (own)
                atspi_set_main_context(own);
        },
        mainThreadLimit);
    if (!ran)
        return AtspiStart::mainThreadBusy;
    return result <= 1 ? AtspiStart::running : AtspiStart::noBus;
}

} // namespace ondrila
