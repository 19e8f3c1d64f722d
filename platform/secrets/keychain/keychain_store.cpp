#include "platform/secrets/keychain/keychain_store.h"

#include "core/async/channel.h"
#include "core/logging/log_categories.h"
#include "platform/secrets/keychain/secret_service_watcher.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stop_token>
#include <vector>

#include <pthread.h>

namespace ondrila {
namespace {

struct JobOutcome {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
};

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

void onKeyringThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(keyringThreadContext(), std::move(work), Qt::QueuedConnection);
}

// Starts `job` on the keyring thread; `done` gets its outcome there once it has finished.
template<typename JobType>
void startJob(JobType* job, std::function<void(JobOutcome)> done)
{
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [job, done = std::move(done)] {
        JobOutcome outcome {.error = job->error(), .errorString = job->errorString(), .data = {}};
        if constexpr (std::is_same_v<JobType, QKeychain::ReadPasswordJob>)
            outcome.data = job->binaryData();
        done(std::move(outcome));
    });
    job->start(); // deletes itself once finished
}

KeychainError keychainError(const JobOutcome& outcome)
{
    const QString detail = outcome.errorString.isEmpty()
                               ? QStringLiteral("error %1").arg(static_cast<int>(outcome.error))
                               : outcome.errorString;
    return KeychainError(static_cast<int>(outcome.error), detail);
}

// The writes of every store that are queued or running, which the end of the process waits for
// (a bounded time), and each store's way to send again what it has not stored.
class KeyringWrites {
public:
    static KeyringWrites& shared()
    {
        // Never destroyed: the keyring thread may still count down while the process ends.
        static auto* const writes = new KeyringWrites;
        return *writes;
    }

    void add()
    {
        std::lock_guard lock(mutex_);
        ++count_;
    }
    void remove()
    {
        {
            std::lock_guard lock(mutex_);
            --count_;
        }
        none_.notify_all();
    }
    void waitUntilNone(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(mutex_);
        none_.wait_for(lock, limit, [this] { return count_ == 0; });
    }

    void addStore(const void* store, std::function<void()> sendWaiting)
    {
        std::lock_guard lock(mutex_);
        stores_.emplace(store, std::move(sendWaiting));
    }
    void removeStore(const void* store)
    {
        std::lock_guard lock(mutex_);
        stores_.erase(store);
    }
    void sendEveryWaiting()
    {
        std::vector<std::function<void()>> senders;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [store, sendWaiting] : stores_)
                senders.push_back(sendWaiting);
        }
        for (const auto& sendWaiting : senders)
            sendWaiting();
    }

private:
    std::mutex mutex_;
    std::condition_variable none_;
    int count_ = 0;
    std::map<const void*, std::function<void()>> stores_;
};

} // namespace

// What a store was told to write and the keyring has not taken yet, and the sending of it. A key
// has at most one write job at a time; a newer value waits for it and goes next.
class KeychainStore::Writes : public std::enable_shared_from_this<Writes> {
public:
    explicit Writes(QString service)
        : service_(std::move(service))
    {
    }

    // Any thread: the bytes last put under `key` while they have not landed.
    std::optional<std::optional<QByteArray>> unsaved(const QString& key) const
    {
        std::lock_guard lock(mutex_);
        const auto found = unsaved_.find(key);
        if (found == unsaved_.end())
            return std::nullopt;
        return found->second.bytes;
    }

    // Any thread: records the write and sends it, with every earlier one that failed.
    void put(std::optional<QByteArray> bytes, const QString& key)
    {
        {
            std::lock_guard lock(mutex_);
            Unsaved& entry = unsaved_[key];
            entry.bytes = std::move(bytes);
            entry.version = ++lastVersion_;
        }
        sendWaiting();
    }

    // Any thread: sends every write that is neither landed nor on its way.
    void sendWaiting()
    {
        std::vector<QString> keys;
        {
            std::lock_guard lock(mutex_);
            for (auto& [key, entry] : unsaved_) {
                if (!entry.onItsWay) {
                    entry.onItsWay = true;
                    keys.push_back(key);
                }
            }
        }
        for (const QString& key : keys) {
            KeyringWrites::shared().add();
            onKeyringThread([self = shared_from_this(), key] { self->send(key); });
        }
    }

    // Any thread: waits up to `limit` until none of this store's writes is on its way.
    void waitUntilSettled(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(mutex_);
        settled_.wait_for(lock, limit, [this] {
            return std::none_of(unsaved_.begin(), unsaved_.end(), [](const auto& entry) { return entry.second.onItsWay; });
        });
    }

    // Keyring thread: the Secret Service taking its name answers again; what failed is sent anew.
    void watchTheSecretService()
    {
        watcher_ = std::make_unique<SecretServiceWatcher>();
        QObject::connect(watcher_.get(), &SecureStoreWatcher::appeared, [weak = weak_from_this()] {
            if (const std::shared_ptr<Writes> self = weak.lock())
                self->sendWaiting();
        });
    }
    void stopWatching() { watcher_.reset(); }

private:
    struct Unsaved {
        std::optional<QByteArray> bytes; // nullopt deletes
        quint64 version = 0;
        bool onItsWay = false; // a job for it is queued or running
    };

    // Keyring thread.
    void send(const QString& key)
    {
        std::optional<QByteArray> bytes;
        quint64 version = 0;
        {
            std::lock_guard lock(mutex_);
            const Unsaved& entry = unsaved_.at(key);
            bytes = entry.bytes;
            version = entry.version;
        }
        auto done = [self = shared_from_this(), key, version, deleting = !bytes](const JobOutcome& outcome) {
            const bool landed = outcome.error == QKeychain::NoError
                                || (deleting && outcome.error == QKeychain::EntryNotFound);
            self->finished(key, version, landed, outcome);
        };
        if (bytes) {
            auto* job = new QKeychain::WritePasswordJob(service_);
            job->setKey(key);
            job->setBinaryData(*bytes);
            startJob(job, std::move(done));
        } else {
            auto* job = new QKeychain::DeletePasswordJob(service_);
            job->setKey(key);
            startJob(job, std::move(done));
        }
    }

    // Keyring thread.
    void finished(const QString& key, quint64 version, bool landed, const JobOutcome& outcome)
    {
        bool newer = false;
        {
            std::lock_guard lock(mutex_);
            const auto entry = unsaved_.find(key);
            newer = entry->second.version != version;
            if (landed && !newer)
                unsaved_.erase(entry);
            else if (!newer)
                entry->second.onItsWay = false; // sent again at the next write or appearance
        }
        if (!newer)
            settled_.notify_all();
        if (newer) {
            send(key); // a later write of the key came meanwhile: it goes now, failed or not
            return;
        }
        if (!landed)
            qCWarning(lcAuth).noquote() << QStringLiteral("Couldn't save \"%1\" in the keyring: %2; it is written again when the keyring answers")
                                               .arg(key, keychainError(outcome).description());
        KeyringWrites::shared().remove();
    }

    const QString service_;
    mutable std::mutex mutex_;
    std::condition_variable settled_;
    std::map<QString, Unsaved> unsaved_;
    quint64 lastVersion_ = 0;
    std::unique_ptr<SecretServiceWatcher> watcher_; // keyring thread
};

KeychainStore::KeychainStore(QString service, std::chrono::milliseconds readLimit)
    : service_(std::move(service))
    , readLimit_(readLimit)
    , writes_(std::make_shared<Writes>(service_))
{
    onKeyringThread([writes = writes_] { writes->watchTheSecretService(); });
    KeyringWrites::shared().addStore(writes_.get(), [weak = std::weak_ptr(writes_)] {
        if (const std::shared_ptr<Writes> writes = weak.lock())
            writes->sendWaiting();
    });
}

KeychainStore::~KeychainStore()
{
    KeyringWrites::shared().removeStore(writes_.get());
    onKeyringThread([writes = writes_] { writes->stopWatching(); });
    writes_->sendWaiting();
    writes_->waitUntilSettled(landingLimit);
}

void KeychainStore::sendEveryWaiting()
{
    KeyringWrites::shared().sendEveryWaiting();
}

void KeychainStore::landBeforeExit()
{
    sendEveryWaiting();
    KeyringWrites::shared().waitUntilNone(landingLimit);
}

bool KeychainStore::stopKeyringThread()
{
    QThread* keyring = keyringThreadContext()->thread();
    keyring->quit();
    return keyring->wait(QDeadlineTimer(threadStopLimit));
}

QCoro::Task<std::optional<QByteArray>> KeychainStore::read(QString key)
{
    if (std::optional<std::optional<QByteArray>> unsaved = writes_->unsaved(key))
        co_return std::move(*unsaved);

    const auto answer = Channel<JobOutcome>::create();
    auto ask = [service = service_, key, answer] {
        auto* job = new QKeychain::ReadPasswordJob(service);
        job->setKey(key);
        startJob(job, [answer](JobOutcome outcome) { answer->send(std::move(outcome)); });
    };
    onKeyringThread(std::move(ask));

    std::stop_source givingUp;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&givingUp] { givingUp.request_stop(); });
    limit.start(readLimit_);
    const std::optional<JobOutcome> outcome = co_await answer->next(givingUp.get_token());
    if (!outcome)
        throw KeychainError(QKeychain::OtherError, QStringLiteral("the keyring didn't answer in time"));
    if (outcome->error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome->error != QKeychain::NoError)
        throw keychainError(*outcome);
    co_return outcome->data;
}

void KeychainStore::write(std::optional<QByteArray> bytes, QString key)
{
    writes_->put(std::move(bytes), key);
}

} // namespace ondrila
