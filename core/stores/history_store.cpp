#include "core/stores/history_store.h"

#include "core/api/api_error.h"
#include "core/logging/log_categories.h"
#include "core/stores/action_limits.h"
#include "core/stores/text_units.h"

#include <algorithm>

namespace ondrila {

HistoryStore::HistoryStore(std::shared_ptr<OndrilaAPI> api, HistoryAccount account, QObject* parent)
    : QObject(parent)
    , api_(std::move(api))
    , account_(std::move(account))
{
}

HistoryRetention HistoryStore::retention() const
{
    const std::optional<MeSettings> settings = account_.settings();
    return settings ? settings->historyRetention : HistoryRetention::forever;
}

void HistoryStore::record(ActionKind kind, const QString& output, qint64 words, qint64 audioMs,
                          const std::optional<QString>& actionName, const std::optional<QString>& app)
{
    const QString trimmed = output.trimmed();
    if (!account_.isSignedIn())
        return;
    if (const std::optional<MeSettings> settings = account_.settings();
        settings && settings->historyRetention == HistoryRetention::never)
        return;
    if (trimmed.isEmpty())
        return;
    NewHistoryEntry entry{.kind = kind,
                          .output = textUnits::characterPrefix(trimmed, ActionLimits::maxHistoryOutputLength),
                          .words = words,
                          .audioMs = audioMs,
                          .actionName = std::nullopt,
                          .app = app};
    if (actionName)
        entry.actionName = textUnits::characterPrefix(*actionName, maxActionNameLength);
    // Runs on by itself; it holds the store weakly.
    send(QPointer<HistoryStore>(this), api_, std::move(entry), accountGeneration_);
}

QCoro::Task<void> HistoryStore::send(QPointer<HistoryStore> store, std::shared_ptr<OndrilaAPI> api,
                                     NewHistoryEntry entry, quint64 account)
{
    bool sent = false;
    try {
        co_await api->addHistory(std::move(entry));
        sent = true;
    } catch (...) {
        const QString message = APIError::wrapping(std::current_exception()).userMessage();
        qCCritical(lcHistory, "Couldn't save to History: %s", qUtf8Printable(message));
    }
    if (sent && store && store->hasLoaded_ && store->accountGeneration_ == account)
        co_await store->load(true);
}

QCoro::Task<void> HistoryStore::refresh(std::stop_token stop)
{
    co_await load(true, std::move(stop));
}

QCoro::Task<void> HistoryStore::load(bool reset, std::stop_token stop)
{
    const qint64 number = ++generation_;
    setIsLoading(true);
    const std::optional<QString> cursor = reset ? std::nullopt : nextBefore_;
    std::optional<HistoryPage> page;
    std::exception_ptr failure;
    try {
        page = co_await api_->history(pageSize, cursor, std::move(stop));
    } catch (...) {
        failure = std::current_exception();
    }
    if (number != generation_)
        co_return; // a newer load or a reset owns the fields now

    if (page) {
        if (reset) {
            setItems(page->items);
        } else {
            QList<HistoryItem> items = items_;
            for (const HistoryItem& item : page->items) {
                const bool known = std::any_of(items.begin(), items.end(),
                                               [&item](const HistoryItem& listed) { return listed.id == item.id; });
                if (!known)
                    items.append(item);
            }
            setItems(items);
        }
        setNextBefore(page->nextBefore);
        setErrorMessage(std::nullopt);
        setHasLoaded(true);
    } else {
        const APIError error = APIError::wrapping(failure);
        if (error.kind() != APIError::Kind::cancelled)
            setErrorMessage(error.userMessage());
    }
    setIsLoading(false);
}

QCoro::Task<void> HistoryStore::loadMore()
{
    if (!nextBefore_ || isLoading_)
        co_return;
    co_await load(false);
}

QCoro::Task<void> HistoryStore::remove(HistoryItem item)
{
    const quint64 account = accountGeneration_;
    QList<std::pair<qsizetype, HistoryItem>> removed;
    QList<HistoryItem> remaining;
    for (qsizetype index = 0; index < items_.size(); ++index) {
        if (items_[index].id == item.id)
            removed.append({index, items_[index]});
        else
            remaining.append(items_[index]);
    }
    setItems(remaining);

    std::optional<APIError> failure;
    try {
        co_await api_->deleteHistoryItem(item.id);
    } catch (...) {
        failure = APIError::wrapping(std::current_exception());
    }
    if (!failure || account != accountGeneration_)
        co_return;
    if (failure->kind() == APIError::Kind::server && failure->status() == 404)
        co_return; // already gone on the server
    const bool stillGone = std::none_of(items_.begin(), items_.end(),
                                        [&item](const HistoryItem& listed) { return listed.id == item.id; });
    if (stillGone) {
        // Only this entry comes back, at its old place in the list as it is now.
        QList<HistoryItem> items = items_;
        for (const auto& [index, entry] : removed)
            items.insert(std::min(index, items.size()), entry);
        setItems(items);
    }
    setErrorMessage(failure->userMessage());
}

QCoro::Task<bool> HistoryStore::clearAll()
{
    const quint64 account = accountGeneration_;
    std::optional<APIError> failure;
    try {
        co_await api_->clearHistory();
    } catch (...) {
        failure = APIError::wrapping(std::current_exception());
    }
    if (account != accountGeneration_)
        co_return false;
    if (failure) {
        setErrorMessage(failure->userMessage());
        co_return false;
    }
    setItems({});
    setNextBefore(std::nullopt);
    co_return true;
}

QCoro::Task<void> HistoryStore::setRetention(HistoryRetention retention)
{
    const quint64 account = accountGeneration_;
    MeSettings wanted{.historyRetention = retention};
    const MeSettings stored = co_await api_->updateSettings(std::move(wanted));
    if (account != accountGeneration_)
        co_return;
    account_.applySettings(stored);
    co_await load(true);
}

void HistoryStore::reset()
{
    ++generation_;
    ++accountGeneration_;
    setItems({});
    setNextBefore(std::nullopt);
    setHasLoaded(false);
    setErrorMessage(std::nullopt);
    setIsLoading(false);
}

void HistoryStore::setItems(const QList<HistoryItem>& value)
{
    if (items_ == value)
        return;
    items_ = value;
    Q_EMIT itemsChanged();
}

void HistoryStore::setIsLoading(bool value)
{
    if (isLoading_ == value)
        return;
    isLoading_ = value;
    Q_EMIT isLoadingChanged();
}

void HistoryStore::setErrorMessage(const std::optional<QString>& value)
{
    if (errorMessage_ == value)
        return;
    errorMessage_ = value;
    Q_EMIT errorMessageChanged();
}

void HistoryStore::setHasLoaded(bool value)
{
    if (hasLoaded_ == value)
        return;
    hasLoaded_ = value;
    Q_EMIT hasLoadedChanged();
}

void HistoryStore::setNextBefore(const std::optional<QString>& value)
{
    const bool could = canLoadMore();
    nextBefore_ = value;
    if (could != canLoadMore())
        Q_EMIT canLoadMoreChanged();
}

} // namespace ondrila
