#pragma once

#include "core/api/ondrila_api.h"
#include "core/stores/action_item.h"
#include "core/stores/model_context.h"

#include <QList>
#include <QObject>
#include <QSettings>
#include <QSet>

#include <memory>
#include <optional>

namespace ondrila {

// The server's catalogue of built-in Quick Actions (`library`) and the user's own list (`mine`),
// cached in the local store so that the popover has items at once after launch. Main thread.
//
// Every change of `mine` goes through cacheMine. Sign-out (clearCache) advances a generation:
// replies and restores of operations begun before it change nothing. A fetched user list is
// dropped when a local change began, ended or is still under way since the fetch started.
class ActionsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<ondrila::QuickAction> library READ library NOTIFY libraryChanged)
    Q_PROPERTY(QList<ondrila::UserAction> mine READ mine NOTIFY mineChanged)
    Q_PROPERTY(bool isUsingFallback READ isUsingFallback NOTIFY isUsingFallbackChanged)
    Q_PROPERTY(bool hasUserActions READ hasUserActions NOTIFY hasUserActionsChanged)

public:
    // The settings key that remembers that the user's list was fetched and cached.
    static inline const QString fetchedKey = QStringLiteral("userActionsFetched");

    // Reads "userActionsFetched" from `defaults`, then the cache.
    ActionsStore(ModelContext context, std::shared_ptr<OndrilaAPI> api, QList<QuickAction> fallback,
                 QSettings& defaults, QObject* parent = nullptr);

    // The catalogue of the "actions-fallback" resource; empty when it is missing or unreadable.
    static QList<QuickAction> loadFallbackCatalogue();

    const QList<QuickAction>& library() const { return library_; }
    const QList<UserAction>& mine() const { return mine_; }
    bool isUsingFallback() const { return isUsingFallback_; }
    bool hasUserActions() const { return hasUserActions_; }

    // The switched-on actions in order; before the user's list was fetched, the catalogue's
    // default actions as provisional entries.
    QList<UserAction> enabledActions() const;
    QList<ActionItem> popoverItems() const;
    bool isEnabled(const QString& builtinID) const;
    // The user's own written actions, switched on or off.
    QList<UserAction> customActions() const;

    void loadCache();
    // Fetches the catalogue and the user's list side by side and caches what arrives. Never fails;
    // a stop ends its requests and caches nothing more.
    QCoro::Task<void> refresh(std::stop_token stop = {});
    // One fetch and cache each; true when cached.
    QCoro::Task<bool> syncLibrary(std::stop_token stop = {});
    QCoro::Task<bool> syncMine(std::stop_token stop = {});
    void cacheLibrary(const QList<QuickAction>& list);
    void cacheMine(const QList<UserAction>& list);
    // Sign-out: forgets the user's list; the cached catalogue stays.
    void clearCache();

    // Changes of the user's list; each throws what the server call throws (APIError).
    QCoro::Task<void> setBuiltinEnabled(bool enabled, QString builtinID);
    QCoro::Task<void> setActionEnabled(bool enabled, QString actionID);
    QCoro::Task<UserAction> createCustomAction(QString name, QString instruction, std::optional<QString> symbol);
    QCoro::Task<void> updateCustomAction(QString id, QString name, QString instruction, std::optional<QString> symbol);
    QCoro::Task<void> deleteAction(QString id);
    // Moves the switched-on actions at `offsets` before the one at `destination` (both counted in
    // enabledActions); switched-off actions go after them. Offsets outside the list are ignored.
    QCoro::Task<void> move(QSet<int> offsets, int destination);

Q_SIGNALS:
    void libraryChanged();
    void mineChanged();
    void isUsingFallbackChanged();
    void hasUserActionsChanged();

private:
    // Counts a local change of `mine` for as long as it runs.
    class LocalChange;

    QCoro::Task<void> fetchMineIfNeeded();
    void setLibrary(const QList<QuickAction>& value);
    void setMine(const QList<UserAction>& value);
    void setIsUsingFallback(bool value);
    void setHasUserActions(bool value);

    ModelContext context_;
    std::shared_ptr<OndrilaAPI> api_;
    QList<QuickAction> fallback_;
    QSettings& defaults_;

    QList<QuickAction> library_;
    QList<UserAction> mine_;
    bool isUsingFallback_ = true;
    bool hasUserActions_ = false;

    quint64 generation_ = 0;       // advanced by clearCache
    quint64 localChanges_ = 0;     // advanced when a local change begins and when it ends
    int localChangesRunning_ = 0;
};

} // namespace ondrila
