#include "platform/secrets/keychain/keychain_store.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <functional>
#include <mutex>

#include <pthread.h>

namespace ondrila {
namespace {

struct JobOutcome {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
};

// Starts the job and runs this thread's event loop until it has finished.
template<typename JobType>
JobOutcome finish(JobType& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    JobOutcome outcome{.error = job.error(), .errorString = job.errorString(), .data = {}};
    if constexpr (std::is_same_v<JobType, QKeychain::ReadPasswordJob>)
        outcome.data = job.binaryData();
    return outcome;
}

// QtKeychain queues every job of the process on one executor, bound to the thread that first
// runs a job: all jobs run on this one thread, which therefore lives as long as the process.
QObject* keyringThreadContext()
{
    static QObject* const context = [] {
        auto* thread = new QThread;
        thread->setObjectName(QStringLiteral("ondrila-keyring"));
        auto* object = new QObject;
        object->moveToThread(thread);
        thread->start();
        QMetaObject::invokeMethod(
            object, [] { pthread_setname_np(pthread_self(), "ondrila-keyring"); }, Qt::QueuedConnection);
        return object;
    }();
    return context;
}

// Runs `job` on the keyring thread and blocks the caller until it has ended; one job at a time.
void runOnKeyringThread(const std::function<void()>& job)
{
    static std::mutex oneAtATime;
    QObject* context = keyringThreadContext();
    Q_ASSERT(QThread::currentThread() != context->thread());
    std::lock_guard lock(oneAtATime);
    QMetaObject::invokeMethod(context, job, Qt::BlockingQueuedConnection);
}

KeychainError keychainError(const JobOutcome& outcome)
{
    const QString detail = outcome.errorString.isEmpty()
                               ? QStringLiteral("error %1").arg(static_cast<int>(outcome.error))
                               : outcome.errorString;
    return KeychainError(static_cast<int>(outcome.error), detail);
}

} // namespace

KeychainStore::KeychainStore(QString service)
    : service_(std::move(service))
{
}

std::optional<QByteArray> KeychainStore::read(const QString& key)
{
    JobOutcome outcome;
    runOnKeyringThread([&] {
        QKeychain::ReadPasswordJob job(service_);
        job.setKey(key);
        outcome = finish(job);
    });
    if (outcome.error == QKeychain::EntryNotFound)
        return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        throw keychainError(outcome);
    return outcome.data;
}

void KeychainStore::write(const std::optional<QByteArray>& bytes, const QString& key)
{
    JobOutcome outcome;
    runOnKeyringThread([&] {
        if (bytes) {
            QKeychain::WritePasswordJob job(service_);
            job.setKey(key);
            job.setBinaryData(*bytes);
            outcome = finish(job);
        } else {
            QKeychain::DeletePasswordJob job(service_);
            job.setKey(key);
            outcome = finish(job);
        }
    });
    if (!bytes && outcome.error == QKeychain::EntryNotFound)
        return;
    if (outcome.error != QKeychain::NoError)
        throw keychainError(outcome);
}

} // namespace ondrila
