#pragma once

#include "core/api/action_kind.h"
#include "core/api/history_item.h"
#include "core/api/history_retention.h"
#include "core/api/ondrila_api.h"
#include "core/stores/history_account.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <stop_token>

namespace ondrila {

// The account's History, read from the server a page at a time; nothing is kept on disk. Main
// thread.
//
// Every load and every reset advances `generation`, and only the load whose number is still
// current applies its reply. Deletes, clears and retention changes begun before a reset
// (sign-out) change nothing when they end.
class HistoryStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<ondrila::HistoryItem> items READ items NOTIFY itemsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY hasLoadedChanged)
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY canLoadMoreChanged)

public:
    static constexpr qint64 pageSize = 50;
    static constexpr qsizetype maxActionNameLength = 80; // characters

    HistoryStore(std::shared_ptr<OndrilaAPI> api, HistoryAccount account, QObject* parent = nullptr);

    const QList<HistoryItem>& items() const { return items_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    bool hasLoaded() const { return hasLoaded_; }
    bool canLoadMore() const { return nextBefore_.has_value(); }
    const std::optional<QString>& nextBefore() const { return nextBefore_; }
    // The account's retention; forever while no account data is loaded.
    HistoryRetention retention() const;

    // Sends a finished session's result in the background, unless signed out, History is off or
    // the output is blank; reloads the first page afterwards when History is loaded.
    void record(ActionKind kind, const QString& output, qint64 words, qint64 audioMs,
                const std::optional<QString>& actionName, const std::optional<QString>& app);
    // A stop cancels the request: the list and the message stay as they were.
    QCoro::Task<void> refresh(std::stop_token stop = {});
    // The first page (reset) or the page after nextBefore, appending only ids not yet listed.
    QCoro::Task<void> load(bool reset, std::stop_token stop = {});
    // The next page, when there is one and no load runs.
    QCoro::Task<void> loadMore();
    // Removes the entry at once; a 404 counts as done, another failure puts it back and shows
    // the error.
    QCoro::Task<void> remove(HistoryItem item);
    // Whether the server deleted History; a failure's reason goes to errorMessage.
    QCoro::Task<bool> clearAll();
    // Throws the server's refusal unchanged.
    QCoro::Task<void> setRetention(HistoryRetention retention);
    // Sign-out.
    void reset();

Q_SIGNALS:
    void itemsChanged();
    void isLoadingChanged();
    void errorMessageChanged();
    void hasLoadedChanged();
    void canLoadMoreChanged();

private:
    static QCoro::Task<void> send(QPointer<HistoryStore> store, std::shared_ptr<OndrilaAPI> api,
                                  NewHistoryEntry entry, quint64 account);

    void setItems(const QList<HistoryItem>& value);
    void setIsLoading(bool value);
    void setErrorMessage(const std::optional<QString>& value);
    void setHasLoaded(bool value);
    void setNextBefore(const std::optional<QString>& value);

    std::shared_ptr<OndrilaAPI> api_;
    HistoryAccount account_;
    QList<HistoryItem> items_;
    bool isLoading_ = false;
    std::optional<QString> errorMessage_;
    bool hasLoaded_ = false;
    std::optional<QString> nextBefore_;
    qint64 generation_ = 0;       // loads and resets
    quint64 accountGeneration_ = 0; // resets only
};

} // namespace ondrila
