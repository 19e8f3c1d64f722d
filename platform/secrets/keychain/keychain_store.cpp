#include "platform/secrets/keychain/keychain_store.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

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

// A job's outcome, handed from the keyring thread to the caller that may have stopped waiting.
struct PendingOutcome {
    std::mutex mutex;
    std::condition_variable ready;
    std::optional<JobOutcome> outcome;
};

// Set while a job that outlived its caller's wait still runs: a Secret Service that does not
// answer (or a collection whose unlock prompt is open) costs one bounded wait, not one per call.
std::atomic<bool> keyringStuck = false;

// Runs `job` on the keyring thread and waits for its outcome for at most `limit`, one job at a time.
JobOutcome runOnKeyringThread(std::function<JobOutcome()> job, std::chrono::milliseconds limit)
{
    static std::mutex oneAtATime;
    QObject* context = keyringThreadContext();
    Q_ASSERT(QThread::currentThread() != context->thread());
    std::lock_guard lock(oneAtATime);
    const JobOutcome notAnswering {.error = QKeychain::OtherError,
                                   .errorString = QStringLiteral("the keyring didn't answer in time"),
                                   .data = {}};
    if (keyringStuck)
        return notAnswering;
    auto pending = std::make_shared<PendingOutcome>();
    QMetaObject::invokeMethod(
        context,
        [pending, job = std::move(job)] {
            JobOutcome outcome = job();
            {
                std::lock_guard done(pending->mutex);
                pending->outcome = std::move(outcome);
            }
            pending->ready.notify_all();
            keyringStuck = false;
        },
        Qt::QueuedConnection);
    std::unique_lock waiting(pending->mutex);
    if (!pending->ready.wait_for(waiting, limit, [&] { return pending->outcome.has_value(); })) {
        keyringStuck = true;
        return notAnswering;
    }
    return *pending->outcome;
}

KeychainError keychainError(const JobOutcome& outcome)
{
    const QString detail = outcome.errorString.isEmpty()
                               ? QStringLiteral("error %1").arg(static_cast<int>(outcome.error))
                               : outcome.errorString;
    return KeychainError(static_cast<int>(outcome.error), detail);
}

} // namespace

KeychainStore::KeychainStore(QString service, std::chrono::milliseconds limit)
    : service_(std::move(service))
    , limit_(limit)
{
}

std::optional<QByteArray> KeychainStore::read(const QString& key)
{
    const JobOutcome outcome = runOnKeyringThread(
        [service = service_, key] {
            QKeychain::ReadPasswordJob job(service);
            job.setKey(key);
            return finish(job);
        },
        limit_);
    if (outcome.error == QKeychain::EntryNotFound)
        return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        throw keychainError(outcome);
    return outcome.data;
}

void KeychainStore::write(const std::optional<QByteArray>& bytes, const QString& key)
{
    const JobOutcome outcome = runOnKeyringThread(
        [service = service_, key, bytes] {
            if (bytes) {
                QKeychain::WritePasswordJob job(service);
                job.setKey(key);
                job.setBinaryData(*bytes);
                return finish(job);
            }
            QKeychain::DeletePasswordJob job(service);
            job.setKey(key);
            return finish(job);
        },
        limit_);
    if (!bytes && outcome.error == QKeychain::EntryNotFound)
        return;
    if (outcome.error != QKeychain::NoError)
        throw keychainError(outcome);
}

} // namespace ondrila
