#include "core/stores/history_store.h"

#include "tests/core/stores/store_test_support.h"
#include "tests/support/fake_ondrila_api.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using std::chrono::milliseconds;
using test::runToEnd;

HistoryItem entry(const QString& id)
{
    return {.id = id, .kind = ActionKind::dictate, .output = u"Text "_s + id, .actionName = std::nullopt,
            .app = std::nullopt, .words = 2, .audioMs = 1000,
            .createdAt = QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC)};
}

QStringList idsOf(const QList<HistoryItem>& items)
{
    QStringList ids;
    for (const HistoryItem& item : items)
        ids.append(item.id);
    return ids;
}

class HistoryStoreTest : public ::testing::Test {
protected:
    HistoryAccount account()
    {
        return {.isSignedIn = [this] { return signedIn; },
                .settings = [this] { return settings; },
                .applySettings = [this](const MeSettings& applied) {
                    if (settings)
                        settings = applied;
                }};
    }

    void loadPage(QList<HistoryItem> items, std::optional<QString> nextBefore = std::nullopt)
    {
        api->answers.historyPage = {.items = std::move(items), .nextBefore = std::move(nextBefore)};
        EXPECT_FALSE(runToEnd(store.refresh()));
    }

    bool signedIn = true;
    std::optional<MeSettings> settings = MeSettings{.historyRetention = HistoryRetention::month};
    std::shared_ptr<test::FakeOndrilaAPI> api = std::make_shared<test::FakeOndrilaAPI>();
    HistoryStore store{api, account()};
};

TEST_F(HistoryStoreTest, WhatARecordSends)
{
    const QString longOutput = QString(19999, u'a') + u"👨‍👩‍👧"_s + u"tail"_s;
    const QString longName = QString(80, u'n') + u"x"_s;
    store.record(ActionKind::edit, u"  \n "_s + longOutput + u"\n"_s, 3, 900, longName, QString(300, u'p'));
    const auto calls = api->calls(Operation::addHistory);
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject body = calls[0].argument.toObject();
    EXPECT_EQ(body.value(u"output"_s).toString(), QString(19999, u'a') + u"👨‍👩‍👧"_s); // the emoji stays whole
    EXPECT_EQ(body.value(u"actionName"_s).toString(), QString(80, u'n'));
    EXPECT_EQ(body.value(u"app"_s).toString().size(), 300);
    EXPECT_EQ(body.value(u"kind"_s).toString(), u"edit"_s);
    EXPECT_TRUE(api->calls(Operation::history).isEmpty()); // not loaded: no reload
}

TEST_F(HistoryStoreTest, RecordsThatSendNothing)
{
    store.record(ActionKind::dictate, u" \n\t "_s, 0, 0, std::nullopt, std::nullopt);
    settings = MeSettings{.historyRetention = HistoryRetention::never};
    store.record(ActionKind::dictate, u"hello"_s, 1, 500, std::nullopt, std::nullopt);
    settings.reset();
    signedIn = false;
    store.record(ActionKind::dictate, u"hello"_s, 1, 500, std::nullopt, std::nullopt);
    EXPECT_TRUE(api->calls(Operation::addHistory).isEmpty());

    signedIn = true; // no account data loaded: sent
    store.record(ActionKind::dictate, u"hello"_s, 1, 500, std::nullopt, std::nullopt);
    EXPECT_EQ(api->calls(Operation::addHistory).size(), 1); // the send starts at once
}

TEST_F(HistoryStoreTest, ARecordWhileLoadedReloadsTheFirstPage)
{
    loadPage({entry(u"a"_s)}, u"a"_s);
    api->answers.historyPage = {.items = {entry(u"b"_s)}, .nextBefore = std::nullopt};
    EXPECT_FALSE(runToEnd(store.loadMore()));
    EXPECT_EQ(idsOf(store.items()), (QStringList{u"a"_s, u"b"_s}));

    api->answers.historyPage = {.items = {entry(u"new"_s), entry(u"a"_s)}, .nextBefore = u"a"_s};
    store.record(ActionKind::ask, u"answer"_s, 1, 500, std::nullopt, std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !store.items().isEmpty() && store.items().first().id == u"new"_s; }));
    EXPECT_EQ(idsOf(store.items()), (QStringList{u"new"_s, u"a"_s}));
    EXPECT_TRUE(store.canLoadMore());
}

TEST_F(HistoryStoreTest, PagingAppendsOnlyNewIds)
{
    loadPage({entry(u"a"_s), entry(u"b"_s)}, u"b"_s);
    api->answers.historyPage = {.items = {entry(u"b"_s), entry(u"c"_s)}, .nextBefore = std::nullopt};
    EXPECT_FALSE(runToEnd(store.loadMore()));
    EXPECT_EQ(idsOf(store.items()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(test::compact(api->calls(Operation::history).last().argument), R"({"before":"b","limit":50})");

    EXPECT_FALSE(store.canLoadMore());
    EXPECT_FALSE(runToEnd(store.loadMore()));
    EXPECT_EQ(api->calls(Operation::history).size(), 2);
}

TEST_F(HistoryStoreTest, OnlyTheNewestLoadApplies)
{
    api->hold(Operation::history);
    api->answers.historyPage = {.items = {entry(u"old"_s)}, .nextBefore = std::nullopt};
    QCoro::Task<void> earlier = store.refresh();
    EXPECT_FALSE(runToEnd(store.loadMore())); // refused while a load runs
    QCoro::Task<void> later = store.refresh();
    ASSERT_TRUE(api->release(Operation::history)); // the earlier answers first
    ASSERT_TRUE(test::finishes(earlier));
    EXPECT_TRUE(store.isLoading());
    EXPECT_TRUE(store.items().isEmpty());
    api->answers.historyPage = {.items = {entry(u"new"_s)}, .nextBefore = std::nullopt};
    ASSERT_TRUE(api->release(Operation::history));
    ASSERT_TRUE(test::finishes(later));
    EXPECT_FALSE(store.isLoading());
    EXPECT_EQ(idsOf(store.items()), (QStringList{u"new"_s}));
    EXPECT_EQ(api->calls(Operation::history).size(), 2);
}

TEST_F(HistoryStoreTest, FailedLoads)
{
    loadPage({entry(u"a"_s)});
    api->failNext(Operation::history, test::offline());
    EXPECT_FALSE(runToEnd(store.refresh()));
    EXPECT_EQ(store.errorMessage(), u"You're offline."_s);
    EXPECT_EQ(idsOf(store.items()), (QStringList{u"a"_s}));
    EXPECT_TRUE(store.hasLoaded());

    api->failNext(Operation::history, APIError::cancelled());
    store.reset();
    EXPECT_FALSE(runToEnd(store.refresh()));
    EXPECT_EQ(store.errorMessage(), std::nullopt);
    EXPECT_FALSE(store.isLoading());
}

TEST_F(HistoryStoreTest, AStoppedRefreshChangesNothingButLoading)
{
    loadPage({entry(u"a"_s)});
    api->setDelay(Operation::history, milliseconds(5000));
    api->answers.historyPage = {.items = {entry(u"b"_s)}, .nextBefore = std::nullopt};
    std::stop_source stop;
    QCoro::Task<void> loading = store.refresh(stop.get_token());
    EXPECT_TRUE(store.isLoading());
    stop.request_stop();
    ASSERT_TRUE(test::finishes(loading));
    EXPECT_EQ(idsOf(store.items()), (QStringList{u"a"_s}));
    EXPECT_EQ(store.errorMessage(), std::nullopt);
    EXPECT_FALSE(store.isLoading());
}

TEST_F(HistoryStoreTest, ResetDropsALoadInFlight)
{
    api->setDelay(Operation::history, milliseconds(30));
    api->answers.historyPage = {.items = {entry(u"old-account"_s)}, .nextBefore = std::nullopt};
    QCoro::Task<void> loading = store.refresh();
    store.reset();
    EXPECT_FALSE(store.isLoading());
    ASSERT_TRUE(test::finishes(loading));
    EXPECT_TRUE(store.items().isEmpty());
    EXPECT_FALSE(store.hasLoaded());
}

TEST_F(HistoryStoreTest, DeleteAnsweredNotFoundCountsAsDone)
{
    loadPage({entry(u"a"_s), entry(u"b"_s)});
    api->failNext(Operation::deleteHistoryItem, test::notFound());
    EXPECT_FALSE(runToEnd(store.remove(entry(u"a"_s))));
    EXPECT_EQ(idsOf(store.items()), (QStringList{u"b"_s}));
    EXPECT_EQ(store.errorMessage(), std::nullopt);
}

TEST_F(HistoryStoreTest, AFailedDeleteBringsBackOnlyItsEntryAtItsPlace)
{
    loadPage({entry(u"a"_s), entry(u"b"_s), entry(u"c"_s)});
    api->setDelay(Operation::deleteHistoryItem, milliseconds(40));
    api->failNext(Operation::deleteHistoryItem, test::offline());
    QCoro::Task<void> first = store.remove(entry(u"b"_s));
    QCoro::Task<void> second = store.remove(entry(u"c"_s));
    ASSERT_TRUE(test::finishes(first) && test::finishes(second));
    EXPECT_EQ(idsOf(store.items()), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(store.errorMessage(), u"You're offline."_s);
}

TEST_F(HistoryStoreTest, ADeleteFailingAfterSignOutChangesNothing)
{
    loadPage({entry(u"a"_s)});
    api->setDelay(Operation::deleteHistoryItem, milliseconds(30));
    api->failNext(Operation::deleteHistoryItem, test::offline());
    QCoro::Task<void> deleting = store.remove(entry(u"a"_s));
    store.reset();
    ASSERT_TRUE(test::finishes(deleting));
    EXPECT_TRUE(store.items().isEmpty());
    EXPECT_EQ(store.errorMessage(), std::nullopt);
}

TEST_F(HistoryStoreTest, AFailedClearAllSaysSoAndKeepsTheList)
{
    loadPage({entry(u"a"_s)});
    api->failNext(Operation::clearHistory, test::offline());
    QCoro::Task<bool> failing = store.clearAll();
    ASSERT_TRUE(test::finishes(failing));
    EXPECT_FALSE(QCoro::waitFor(std::move(failing)));
    EXPECT_EQ(idsOf(store.items()), QStringList{u"a"_s});
    EXPECT_EQ(store.errorMessage(), u"You're offline."_s);

    QCoro::Task<bool> clearing = store.clearAll();
    ASSERT_TRUE(test::finishes(clearing));
    EXPECT_TRUE(QCoro::waitFor(std::move(clearing)));
    EXPECT_TRUE(store.items().isEmpty());
}

TEST_F(HistoryStoreTest, ClearAllAndRetention)
{
    loadPage({entry(u"a"_s)}, u"a"_s);
    EXPECT_FALSE(runToEnd(store.clearAll()));
    EXPECT_TRUE(store.items().isEmpty());
    EXPECT_FALSE(store.canLoadMore());

    api->failNext(Operation::updateSettings, test::offline());
    const qsizetype loads = api->calls(Operation::history).size();
    EXPECT_TRUE(runToEnd(store.setRetention(HistoryRetention::week)));
    EXPECT_EQ(store.retention(), HistoryRetention::month);
    EXPECT_EQ(api->calls(Operation::history).size(), loads);

    EXPECT_FALSE(runToEnd(store.setRetention(HistoryRetention::year)));
    EXPECT_EQ(store.retention(), HistoryRetention::year);
    EXPECT_EQ(api->calls(Operation::history).size(), loads + 1);

    settings.reset();
    EXPECT_EQ(store.retention(), HistoryRetention::forever);
}

} // namespace
} // namespace ondrila
