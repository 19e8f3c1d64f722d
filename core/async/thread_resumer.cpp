#include "core/async/thread_resumer.h"

#include <QMetaObject>

namespace ondrila {

ThreadResumer::ThreadResumer(std::coroutine_handle<> coroutine)
    : coroutine_(coroutine)
    , context_(std::make_unique<QObject>())
{
}

void ThreadResumer::post() const
{
    QMetaObject::invokeMethod(
        context_.get(), [coroutine = coroutine_] { coroutine.resume(); }, Qt::QueuedConnection);
}

} // namespace ondrila
