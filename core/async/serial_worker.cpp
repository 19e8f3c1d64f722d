#include "core/async/serial_worker.h"

#include <QMetaObject>

#include <pthread.h>

namespace ondrila {

SerialWorker::SerialWorker(QString objectName, QByteArray osThreadName)
    : context_(std::make_unique<QObject>())
{
    thread_.setObjectName(std::move(objectName));
    context_->moveToThread(&thread_);
    // QThread names the OS thread after its object name; the first job renames it.
    post([name = osThreadName.left(15)] { pthread_setname_np(pthread_self(), name.constData()); });
    thread_.start();
}

SerialWorker::~SerialWorker()
{
    // Queued behind every job submitted so far.
    post([this] { thread_.quit(); });
    thread_.wait();
}

void SerialWorker::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(context_.get(), std::move(job), Qt::QueuedConnection);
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
