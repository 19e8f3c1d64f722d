#include "core/async/serial_worker.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QSemaphore>

#include <mutex>
#include <set>

#include <pthread.h>

namespace ondrila {

namespace {

// Every worker of the process. Never destroyed: a worker may end while exit() destroys statics.
struct Workers {
    std::mutex mutex;
    std::set<SerialWorker*> all;
};

Workers& workers()
{
    static Workers* const shared = new Workers;
    return *shared;
}

} // namespace

SerialWorker::SerialWorker(QString objectName, QByteArray osThreadName)
    : context_(std::make_unique<QObject>())
{
    thread_.setObjectName(std::move(objectName));
    context_->moveToThread(&thread_);
    // QThread names the OS thread after its object name; the first job renames it.
    post([name = osThreadName.left(15)] { pthread_setname_np(pthread_self(), name.constData()); });
    thread_.start();
    const std::lock_guard lock(workers().mutex);
    workers().all.insert(this);
}

SerialWorker::~SerialWorker()
{
    {
        const std::lock_guard lock(workers().mutex);
        workers().all.erase(this);
    }
    if (!stop_.stop_requested()) {
        // The jobs submitted so far run first. Then the thread is told to quit from here: a posted
        // job that ended it could end it, and delete its event dispatcher, before the post had
        // finished waking that dispatcher.
        QSemaphore drained;
        post([&drained] { drained.release(); });
        drained.acquire();
    }
    thread_.quit();
    thread_.wait();
}

void SerialWorker::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(
        context_.get(),
        [stopped = stop_.get_token(), job = std::move(job)] {
            if (!stopped.stop_requested())
                job();
        },
        Qt::QueuedConnection);
}

bool SerialWorker::stopAll(std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    const std::lock_guard lock(workers().mutex);
    for (SerialWorker* worker : workers().all) {
        worker->stop_.request_stop();
        worker->thread_.quit();
    }
    bool ended = true;
    for (SerialWorker* worker : workers().all)
        ended = worker->thread_.wait(deadline) && ended;
    return ended;
}

SerialWorker::JobAwaiter::JobAwaiter(SerialWorker& worker, std::function<void()> job)
    : worker_(worker)
    , job_(std::move(job))
{
}

void SerialWorker::JobAwaiter::await_suspend(std::coroutine_handle<> caller)
{
    resumer_.emplace(caller);
    worker_.post([this] {
        try {
            job_();
        } catch (...) {
            error_ = std::current_exception();
        }
        resumer_->post();
    });
}

void SerialWorker::JobAwaiter::await_resume()
{
    if (error_)
        std::rethrow_exception(error_);
}

} // namespace ondrila
