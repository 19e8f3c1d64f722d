#include "core/stores/actions_store.h"

#include "core/api/api_error.h"
#include "core/settings/typed_settings.h"

#include <algorithm>

namespace ondrila {
namespace {

// The list as the cache gives it back: one entry per id, holding the values and the place of its
// last occurrence.
template<typename T>
QList<T> lastOccurrences(const QList<T>& list)
{
    QList<T> result;
    for (qsizetype index = 0; index < list.size(); ++index) {
        const QString& id = list[index].id;
        const bool repeatedLater = std::any_of(list.begin() + index + 1, list.end(),
                                               [&id](const T& later) { return later.id == id; });
        if (!repeatedLater)
            result.append(list[index]);
    }
    return result;
}

QStringList idsOf(const QList<UserAction>& list)
{
    QStringList ids;
    for (const UserAction& action : list)
        ids.append(action.id);
    return ids;
}

// `current` put back in the order of `order`; entries `order` does not know follow in their own order.
QList<UserAction> inOrder(const QStringList& order, const QList<UserAction>& current)
{
    QList<UserAction> restored;
    for (const QString& id : order) {
        for (const UserAction& action : current) {
            if (action.id == id)
                restored.append(action);
        }
    }
    for (const UserAction& action : current) {
        if (!order.contains(action.id))
            restored.append(action);
    }
    return restored;
}

// The switched-on actions reordered: those at the valid offsets, in ascending order, go as one
// block before the action that stood at `destination`.
QList<UserAction> reordered(const QList<UserAction>& enabled, const QSet<int>& offsets, int destination)
{
    QList<int> moving;
    for (int offset : offsets) {
        if (offset >= 0 && offset < enabled.size())
            moving.append(offset);
    }
    std::sort(moving.begin(), moving.end());
    QList<UserAction> remaining;
    QList<UserAction> block;
    for (int index = 0; index < enabled.size(); ++index)
        (moving.contains(index) ? block : remaining).append(enabled[index]);
    const auto before = std::count_if(moving.begin(), moving.end(), [destination](int offset) { return offset < destination; });
    const qsizetype insertion = std::clamp<qsizetype>(destination - before, 0, remaining.size());
    for (qsizetype index = 0; index < block.size(); ++index)
        remaining.insert(insertion + index, block[index]);
    return remaining;
}

} // namespace

class ActionsStore::LocalChange {
public:
    explicit LocalChange(ActionsStore& store) : store_(store)
    {
        ++store_.localChanges_;
        ++store_.localChangesRunning_;
    }
    ~LocalChange()
    {
        ++store_.localChanges_;
        --store_.localChangesRunning_;
    }
    LocalChange(const LocalChange&) = delete;
    LocalChange& operator=(const LocalChange&) = delete;

private:
    ActionsStore& store_;
};

ActionsStore::ActionsStore(ModelContext context, std::shared_ptr<OndrilaAPI> api, QList<QuickAction> fallback,
                           QSettings& defaults, QObject* parent)
    : QObject(parent)
    , context_(std::move(context))
    , api_(std::move(api))
    , fallback_(std::move(fallback))
    , defaults_(defaults)
{
    hasUserActions_ = typedSettings::storedBool(defaults_, fetchedKey).value_or(false);
    loadCache();
}

QList<QuickAction> ActionsStore::loadFallbackCatalogue()
{
    return ActionsResponse::fallback().actions;
}

QList<UserAction> ActionsStore::enabledActions() const
{
    QList<UserAction> enabled;
    if (hasUserActions_) {
        std::copy_if(mine_.begin(), mine_.end(), std::back_inserter(enabled),
                     [](const UserAction& action) { return action.enabled; });
        return enabled;
    }
    for (const QuickAction& action : library_) {
        if (action.isDefault) {
            enabled.append({.id = action.id,
                            .builtinId = action.id,
                            .label = action.label,
                            .symbol = action.symbol,
                            .param = action.param,
                            .instruction = std::nullopt,
                            .enabled = true});
        }
    }
    return enabled;
}

QList<ActionItem> ActionsStore::popoverItems() const
{
    QList<ActionItem> items;
    for (const UserAction& action : enabledActions())
        items.append(ActionItem::fromUserAction(action));
    return items;
}

bool ActionsStore::isEnabled(const QString& builtinID) const
{
    const QList<UserAction> enabled = enabledActions();
    return std::any_of(enabled.begin(), enabled.end(),
                       [&builtinID](const UserAction& action) { return action.builtinId == builtinID; });
}

QList<UserAction> ActionsStore::customActions() const
{
    QList<UserAction> custom;
    std::copy_if(mine_.begin(), mine_.end(), std::back_inserter(custom),
                 [](const UserAction& action) { return action.isCustom(); });
    return custom;
}

void ActionsStore::loadCache()
{
    const QList<OndrilaSchemaV3::CachedAction> actionRows = context_.fetchActions();
    if (actionRows.isEmpty()) {
        setLibrary(fallback_);
        setIsUsingFallback(true);
    } else {
        QList<QuickAction> library;
        for (const OndrilaSchemaV3::CachedAction& row : actionRows)
            library.append(row.toQuickAction());
        setLibrary(library);
        setIsUsingFallback(false);
    }
    QList<UserAction> mine;
    for (const OndrilaSchemaV3::CachedUserAction& row : context_.fetchUserActions())
        mine.append(row.toUserAction());
    setMine(mine);
}

QCoro::Task<void> ActionsStore::refresh(std::stop_token stop)
{
    QCoro::Task<bool> library = syncLibrary(stop);
    QCoro::Task<bool> mine = syncMine(stop);
    const bool libraryCached = co_await library;
    const bool mineCached = co_await mine;
    Q_UNUSED(libraryCached);
    Q_UNUSED(mineCached);
}

QCoro::Task<bool> ActionsStore::syncLibrary(std::stop_token stop)
{
    const quint64 generation = generation_;
    QList<QuickAction> actions;
    try {
        actions = co_await api_->builtinActions(stop);
    } catch (...) {
        co_return false;
    }
    if (actions.isEmpty() || generation != generation_ || stop.stop_requested())
        co_return false;
    cacheLibrary(actions);
    co_return true;
}

QCoro::Task<bool> ActionsStore::syncMine(std::stop_token stop)
{
    const quint64 generation = generation_;
    const quint64 changes = localChanges_;
    QList<UserAction> actions;
    try {
        actions = co_await api_->userActions(stop);
    } catch (...) {
        co_return false;
    }
    // A list fetched across a sign-out or a local change may miss that change: keep ours.
    if (generation != generation_ || changes != localChanges_ || localChangesRunning_ > 0 || stop.stop_requested())
        co_return false;
    cacheMine(actions);
    co_return true;
}

void ActionsStore::cacheLibrary(const QList<QuickAction>& list)
{
    if (context_.replaceActions(list)) {
        loadCache();
    } else if (!list.isEmpty()) { // rolled back: show what the write would have stored
        setLibrary(lastOccurrences(list));
        setIsUsingFallback(false);
    }
}

void ActionsStore::cacheMine(const QList<UserAction>& list)
{
    const bool written = context_.replaceUserActions(list);
    setHasUserActions(true);
    defaults_.setValue(fetchedKey, true);
    if (written)
        loadCache();
    else
        setMine(lastOccurrences(list));
}

void ActionsStore::clearCache()
{
    ++generation_;
    const bool deleted = context_.deleteAllUserActions();
    setHasUserActions(false);
    defaults_.setValue(fetchedKey, false);
    if (deleted)
        loadCache();
    else
        setMine({});
}

QCoro::Task<void> ActionsStore::fetchMineIfNeeded()
{
    if (hasUserActions_)
        co_return;
    const quint64 generation = generation_;
    const QList<UserAction> fetched = co_await api_->userActions();
    if (generation != generation_)
        throw APIError::cancelled();
    if (!hasUserActions_)
        cacheMine(fetched);
}

QCoro::Task<void> ActionsStore::setBuiltinEnabled(bool enabled, QString builtinID)
{
    const LocalChange change(*this);
    const quint64 generation = generation_;
    co_await fetchMineIfNeeded();
    const auto existing = std::find_if(mine_.begin(), mine_.end(),
                                       [&builtinID](const UserAction& action) { return action.builtinId == builtinID; });
    if (existing != mine_.end()) {
        const QString actionID = existing->id;
        co_await setActionEnabled(enabled, actionID);
        co_return;
    }
    if (!enabled)
        co_return;
    NewUserAction adopt = NewUserAction::builtIn(builtinID);
    const UserAction created = co_await api_->createUserAction(std::move(adopt));
    if (generation == generation_)
        cacheMine(mine_ + QList<UserAction>{created});
}

QCoro::Task<void> ActionsStore::setActionEnabled(bool enabled, QString actionID)
{
    const auto existing = std::find_if(mine_.begin(), mine_.end(),
                                       [&actionID](const UserAction& action) { return action.id == actionID; });
    if (existing == mine_.end() || existing->enabled == enabled)
        co_return;
    const LocalChange change(*this);
    const quint64 generation = generation_;
    const auto switched = [&actionID](QList<UserAction> list, bool state) {
        for (UserAction& action : list) {
            if (action.id == actionID)
                action.enabled = state;
        }
        return list;
    };
    cacheMine(switched(mine_, enabled));

    UserActionPatch patch{.name = std::nullopt, .instruction = std::nullopt, .symbol = std::nullopt, .enabled = enabled};
    std::exception_ptr failure;
    try {
        co_await api_->updateUserAction(actionID, std::move(patch));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (generation == generation_)
        cacheMine(switched(mine_, !enabled)); // only this switch flips back
    std::rethrow_exception(failure);
}

QCoro::Task<UserAction> ActionsStore::createCustomAction(QString name, QString instruction,
                                                         std::optional<QString> symbol)
{
    const LocalChange change(*this);
    const quint64 generation = generation_;
    co_await fetchMineIfNeeded();
    NewUserAction custom = NewUserAction::custom(name.trimmed(), instruction.trimmed(), std::move(symbol));
    const UserAction created = co_await api_->createUserAction(std::move(custom));
    if (generation == generation_)
        cacheMine(mine_ + QList<UserAction>{created});
    co_return created;
}

QCoro::Task<void> ActionsStore::updateCustomAction(QString id, QString name, QString instruction,
                                                   std::optional<QString> symbol)
{
    const LocalChange change(*this);
    const quint64 generation = generation_;
    UserActionPatch patch{.name = name.trimmed(), .instruction = instruction.trimmed(),
                                .symbol = std::move(symbol), .enabled = std::nullopt};
    const UserAction updated = co_await api_->updateUserAction(id, std::move(patch));
    if (generation != generation_)
        co_return;
    QList<UserAction> list = mine_;
    for (UserAction& action : list) {
        if (action.id == id)
            action = updated;
    }
    cacheMine(list);
}

QCoro::Task<void> ActionsStore::deleteAction(QString id)
{
    const LocalChange change(*this);
    const quint64 generation = generation_;
    QList<std::pair<qsizetype, UserAction>> removed;
    QList<UserAction> remaining;
    for (qsizetype index = 0; index < mine_.size(); ++index) {
        if (mine_[index].id == id)
            removed.append({index, mine_[index]});
        else
            remaining.append(mine_[index]);
    }
    cacheMine(remaining);

    std::exception_ptr failure;
    try {
        co_await api_->deleteUserAction(id);
    } catch (const APIError& error) {
        if (error.kind() != APIError::Kind::server || error.status() != 404)
            failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    const bool stillGone = std::none_of(mine_.begin(), mine_.end(), [&id](const UserAction& action) { return action.id == id; });
    if (generation == generation_ && stillGone) {
        // Only this entry comes back, at its old place in the list as it is now.
        QList<UserAction> list = mine_;
        for (const auto& [index, action] : removed)
            list.insert(std::min(index, list.size()), action);
        cacheMine(list);
    }
    std::rethrow_exception(failure);
}

QCoro::Task<void> ActionsStore::move(QSet<int> offsets, int destination)
{
    const LocalChange change(*this);
    const quint64 generation = generation_;
    co_await fetchMineIfNeeded();
    const QStringList previousOrder = idsOf(mine_);
    QList<UserAction> enabled;
    QList<UserAction> disabled;
    for (const UserAction& action : mine_)
        (action.enabled ? enabled : disabled).append(action);
    const QList<UserAction> list = reordered(enabled, offsets, destination) + disabled;
    cacheMine(list);

    QStringList order = idsOf(list);
    std::exception_ptr failure;
    try {
        co_await api_->reorderUserActions(std::move(order));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (generation == generation_)
        cacheMine(inOrder(previousOrder, mine_)); // the old order of what is there now
    std::rethrow_exception(failure);
}

void ActionsStore::setLibrary(const QList<QuickAction>& value)
{
    if (library_ == value)
        return;
    library_ = value;
    Q_EMIT libraryChanged();
}

void ActionsStore::setMine(const QList<UserAction>& value)
{
    if (mine_ == value)
        return;
    mine_ = value;
    Q_EMIT mineChanged();
}

void ActionsStore::setIsUsingFallback(bool value)
{
    if (isUsingFallback_ == value)
        return;
    isUsingFallback_ = value;
    Q_EMIT isUsingFallbackChanged();
}

void ActionsStore::setHasUserActions(bool value)
{
    if (hasUserActions_ == value)
        return;
    hasUserActions_ = value;
    Q_EMIT hasUserActionsChanged();
}

} // namespace ondrila
