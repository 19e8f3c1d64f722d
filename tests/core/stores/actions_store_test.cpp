#include "core/stores/actions_store.h"

#include "core/stores/ondrila_store.h"
#include "tests/core/stores/store_test_support.h"
#include "tests/support/fake_ondrila_api.h"
#include "tests/support/temp_settings.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using std::chrono::milliseconds;
using test::runToEnd;

QuickAction catalogueAction(const QString& id, bool isDefault,
                            std::optional<QuickAction::Param> param = std::nullopt)
{
    return {.id = id, .label = id.toUpper(), .symbol = u"sparkles"_s, .summary = u"Does "_s + id,
            .category = QuickAction::Category::fix, .isDefault = isDefault, .param = param};
}

UserAction userAction(const QString& id, bool enabled = true, std::optional<QString> builtinId = std::nullopt)
{
    return {.id = id, .builtinId = std::move(builtinId), .label = id, .symbol = u"sparkles"_s,
            .param = std::nullopt, .instruction = std::nullopt, .enabled = enabled};
}

QStringList idsOf(const QList<UserAction>& actions)
{
    QStringList ids;
    for (const UserAction& action : actions)
        ids.append(action.id + (action.enabled ? u""_s : u"(off)"_s));
    return ids;
}

class ActionsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<ActionsStore> makeStore()
    {
        return std::make_unique<ActionsStore>(container->mainContext(), api, fallback, settings.store());
    }

    // The store with the user's list fetched and cached.
    std::unique_ptr<ActionsStore> storeWithList(const QList<UserAction>& list)
    {
        auto made = makeStore();
        made->cacheMine(list);
        return made;
    }

    QByteArrayList bodiesOf(Operation operation) const
    {
        QByteArrayList bodies;
        for (const auto& call : api->calls(operation))
            bodies.append(test::compact(call.argument));
        return bodies;
    }

    std::unique_ptr<OndrilaContainer> container = OndrilaStore::inMemoryContainer();
    std::shared_ptr<test::FakeOndrilaAPI> api = std::make_shared<test::FakeOndrilaAPI>();
    QList<QuickAction> fallback = {catalogueAction(u"fix"_s, true), catalogueAction(u"tone"_s, false),
                                   catalogueAction(u"translate"_s, true, QuickAction::Param::targetLanguage)};
    test::TempSettings settings;
};

TEST_F(ActionsStoreTest, AFirstLaunchOffersTheFallbackDefaults)
{
    const auto store = makeStore();
    EXPECT_EQ(store->library(), fallback);
    EXPECT_TRUE(store->isUsingFallback());
    EXPECT_FALSE(store->hasUserActions());
    const QList<ActionItem> items = store->popoverItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, u"fix"_s);
    EXPECT_EQ(items[1].id, u"translate"_s);
    EXPECT_TRUE(items[1].needsLanguage());
    EXPECT_EQ(std::get<ActionItem::BuiltIn>(items[0].kind).action.category, QuickAction::Category::other);
    EXPECT_TRUE(store->isEnabled(u"fix"_s));
    EXPECT_FALSE(store->isEnabled(u"tone"_s));
    EXPECT_FALSE(ActionsStore::loadFallbackCatalogue().isEmpty()); // the shipped resource decodes
}

TEST_F(ActionsStoreTest, RefreshCachesBothListsForTheNextLaunch)
{
    api->answers.builtinActions = {catalogueAction(u"shorten"_s, true), catalogueAction(u"fix"_s, false)};
    api->answers.userActions = {userAction(u"ua-1"_s, true, u"fix"_s), userAction(u"mine"_s, false)};
    {
        const auto store = makeStore();
        EXPECT_FALSE(runToEnd(store->refresh()));
        EXPECT_FALSE(store->isUsingFallback());
        EXPECT_TRUE(store->hasUserActions());
        EXPECT_EQ(idsOf(store->enabledActions()), (QStringList{u"ua-1"_s}));
        EXPECT_EQ(idsOf(store->customActions()), (QStringList{u"mine(off)"_s}));
    }
    EXPECT_EQ(settings.reread().value(ActionsStore::fetchedKey), QVariant(true));

    const auto relaunched = makeStore();
    EXPECT_EQ(relaunched->library(), api->answers.builtinActions);
    EXPECT_EQ(relaunched->mine(), api->answers.userActions);
    EXPECT_TRUE(relaunched->isEnabled(u"fix"_s));
    EXPECT_FALSE(relaunched->isEnabled(u"shorten"_s)); // a default, but the user's list holds it not
}

TEST_F(ActionsStoreTest, FailedOrEmptyAnswersKeepWhatIsCached)
{
    const auto store = storeWithList({userAction(u"a"_s)});
    api->answers.builtinActions = {};
    api->failNext(Operation::userActions, test::offline());
    EXPECT_FALSE(runToEnd(store->refresh()));
    EXPECT_EQ(store->library(), fallback);
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"a"_s}));

    // A failed catalogue fetch does not stop the user's list.
    api->failNext(Operation::builtinActions, test::offline());
    api->answers.userActions = {};
    EXPECT_FALSE(runToEnd(store->refresh()));
    EXPECT_TRUE(store->mine().isEmpty());
    EXPECT_TRUE(store->hasUserActions());
    EXPECT_TRUE(store->popoverItems().isEmpty());
}

TEST_F(ActionsStoreTest, ClearCacheForgetsTheUsersListButKeepsTheCatalogue)
{
    api->answers.builtinActions = {catalogueAction(u"shorten"_s, true)};
    const auto store = storeWithList({userAction(u"mine"_s)});
    EXPECT_FALSE(runToEnd(store->syncLibrary()));
    store->clearCache();
    EXPECT_TRUE(store->mine().isEmpty());
    EXPECT_TRUE(store->customActions().isEmpty());
    EXPECT_FALSE(store->hasUserActions());
    EXPECT_EQ(store->library(), api->answers.builtinActions);
    EXPECT_EQ(idsOf(store->enabledActions()), (QStringList{u"shorten"_s}));
    EXPECT_EQ(settings.reread().value(ActionsStore::fetchedKey), QVariant(false));
}

TEST_F(ActionsStoreTest, SwitchingBuiltInActions)
{
    const auto store = storeWithList({userAction(u"ua-tone"_s, false, u"tone"_s)});
    api->answers.createdUserAction = userAction(u"ua-fix"_s, true, u"fix"_s);

    EXPECT_FALSE(runToEnd(store->setBuiltinEnabled(true, u"fix"_s)));
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"ua-tone(off)"_s, u"ua-fix"_s}));
    EXPECT_EQ(bodiesOf(Operation::createUserAction), (QByteArrayList{R"({"builtinId":"fix"})"}));

    EXPECT_FALSE(runToEnd(store->setBuiltinEnabled(false, u"translate"_s))); // not in the list: nothing
    EXPECT_FALSE(runToEnd(store->setBuiltinEnabled(true, u"tone"_s)));
    EXPECT_FALSE(runToEnd(store->setBuiltinEnabled(true, u"tone"_s))); // already on: nothing
    EXPECT_EQ(api->calls(Operation::createUserAction).size(), 1);
    const auto patches = api->calls(Operation::updateUserAction);
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(test::compact(patches[0].argument), R"({"id":"ua-tone","patch":{"enabled":true}})");
}

TEST_F(ActionsStoreTest, TheFirstFetchComesFirstAndItsFailureChangesNothing)
{
    const auto store = makeStore();
    api->failNext(Operation::userActions, test::offline());
    EXPECT_EQ(test::messageOf(store->setBuiltinEnabled(true, u"fix"_s)), u"You're offline."_s);
    EXPECT_FALSE(store->hasUserActions());
    EXPECT_TRUE(api->calls(Operation::createUserAction).isEmpty());

    api->answers.userActions = {userAction(u"ua-fix"_s, false, u"fix"_s)};
    EXPECT_FALSE(runToEnd(store->setBuiltinEnabled(true, u"fix"_s)));
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"ua-fix"_s}));
}

TEST_F(ActionsStoreTest, ARefusedSwitchFlipsBackOnlyItself)
{
    const auto store = storeWithList({userAction(u"a"_s), userAction(u"b"_s)});
    api->setDelay(Operation::updateUserAction, milliseconds(40));
    api->failNext(Operation::updateUserAction, test::offline());
    QCoro::Task<std::optional<APIError>> switching = test::errorThrownBy(store->setActionEnabled(false, u"a"_s));
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"a(off)"_s, u"b"_s})); // at once

    EXPECT_FALSE(runToEnd(store->deleteAction(u"b"_s))); // meanwhile
    ASSERT_TRUE(test::finishes(switching));
    EXPECT_TRUE(QCoro::waitFor(std::move(switching)).has_value());
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"a"_s})); // b stays deleted
}

TEST_F(ActionsStoreTest, DeletingAnActionTheServerNoLongerHasCountsAsDone)
{
    const auto store = storeWithList({userAction(u"a"_s), userAction(u"b"_s), userAction(u"c"_s)});
    api->failNext(Operation::deleteUserAction, test::notFound());
    EXPECT_FALSE(runToEnd(store->deleteAction(u"b"_s)));
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"a"_s, u"c"_s}));
}

TEST_F(ActionsStoreTest, AFailedDeleteBringsBackOnlyItsEntryAtItsPlace)
{
    const auto store = storeWithList({userAction(u"a"_s), userAction(u"b"_s), userAction(u"c"_s)});
    api->setDelay(Operation::deleteUserAction, milliseconds(40));
    api->failNext(Operation::deleteUserAction, test::offline());
    QCoro::Task<std::optional<APIError>> first = test::errorThrownBy(store->deleteAction(u"b"_s));
    QCoro::Task<std::optional<APIError>> second = test::errorThrownBy(store->deleteAction(u"c"_s));
    EXPECT_TRUE(store->mine().size() == 1);
    ASSERT_TRUE(test::finishes(first) && test::finishes(second));
    EXPECT_EQ(QCoro::waitFor(std::move(first))->userMessage(), u"You're offline."_s);
    EXPECT_FALSE(QCoro::waitFor(std::move(second)).has_value());
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"a"_s, u"b"_s})); // c is not resurrected
}

TEST_F(ActionsStoreTest, MoveReordersTheSwitchedOnActionsAndSendsTheWholeOrder)
{
    const auto on = [](const char* id) { return userAction(QString::fromLatin1(id)); };
    const auto off = [](const char* id) { return userAction(QString::fromLatin1(id), false); };
    const struct {
        const char* name;
        QList<UserAction> list;
        QSet<int> offsets;
        int destination;
        QStringList expected;
        QByteArray body;
    } rows[] = {
        {"switched-off goes last", {on("A"), off("B"), on("C")}, {1}, 0,
         {u"C"_s, u"A"_s, u"B(off)"_s}, R"({"ids":["C","A","B"]})"},
        {"onto its own place", {on("A"), on("B"), on("C"), on("D")}, {0}, 1,
         {u"A"_s, u"B"_s, u"C"_s, u"D"_s}, R"({"ids":["A","B","C","D"]})"},
        {"first before the last", {on("A"), on("B"), on("C"), on("D")}, {0}, 3,
         {u"B"_s, u"C"_s, u"A"_s, u"D"_s}, R"({"ids":["B","C","A","D"]})"},
        {"last to the front", {on("A"), on("B"), on("C"), on("D")}, {3}, 0,
         {u"D"_s, u"A"_s, u"B"_s, u"C"_s}, R"({"ids":["D","A","B","C"]})"},
        {"a block to the end", {on("A"), on("B"), on("C"), on("D")}, {1, 2}, 4,
         {u"A"_s, u"D"_s, u"B"_s, u"C"_s}, R"({"ids":["A","D","B","C"]})"},
        {"destination past the end", {on("A"), on("B"), on("C")}, {0}, 40,
         {u"B"_s, u"C"_s, u"A"_s}, R"({"ids":["B","C","A"]})"},
        {"offsets out of range are ignored", {on("A"), on("B"), off("C")}, {-1, 2, 7}, 0,
         {u"A"_s, u"B"_s, u"C(off)"_s}, R"({"ids":["A","B","C"]})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto store = storeWithList(row.list);
        const qsizetype sent = api->calls(Operation::reorderUserActions).size();
        EXPECT_FALSE(runToEnd(store->move(row.offsets, row.destination)));
        EXPECT_EQ(idsOf(store->mine()), row.expected);
        ASSERT_EQ(api->calls(Operation::reorderUserActions).size(), sent + 1);
        EXPECT_EQ(bodiesOf(Operation::reorderUserActions).last(), row.body);
    }
}

TEST_F(ActionsStoreTest, ARefusedMoveRestoresTheOrderOfWhatIsThereNow)
{
    const auto store = storeWithList({userAction(u"A"_s), userAction(u"B"_s, false), userAction(u"C"_s)});
    api->failNext(Operation::reorderUserActions, test::offline());
    EXPECT_TRUE(runToEnd(store->move({1}, 0)));
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"A"_s, u"B(off)"_s, u"C"_s}));
}

TEST_F(ActionsStoreTest, CustomActionsAreSentTrimmedAndComeLast)
{
    const auto store = storeWithList({userAction(u"a"_s), userAction(u"b"_s, false)});
    api->answers.createdUserAction = userAction(u"new"_s);
    QCoro::Task<UserAction> creating = store->createCustomAction(u" \n Pirate  "_s, u"\tTalk like one \n"_s, u" star "_s);
    ASSERT_TRUE(test::finishes(creating));
    EXPECT_EQ(QCoro::waitFor(std::move(creating)).id, u"new"_s);
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"a"_s, u"b(off)"_s, u"new"_s}));
    EXPECT_EQ(bodiesOf(Operation::createUserAction),
              (QByteArrayList{R"({"instruction":"Talk like one","name":"Pirate","symbol":" star "})"}));

    UserAction edited = userAction(u"new"_s);
    edited.label = u"Captain"_s;
    api->answers.updatedUserAction = edited;
    EXPECT_FALSE(runToEnd(store->updateCustomAction(u"new"_s, u" Captain "_s, u"Arr"_s, std::nullopt)));
    EXPECT_EQ(store->mine().last().label, u"Captain"_s);
}

TEST_F(ActionsStoreTest, RepliesFromBeforeSignOutChangeNothing)
{
    const auto store = storeWithList({userAction(u"a"_s)});
    api->answers.userActions = {userAction(u"old-account"_s)};
    api->setDelay(Operation::userActions, milliseconds(40));
    api->setDelay(Operation::updateUserAction, milliseconds(40));
    api->failNext(Operation::updateUserAction, test::offline());
    QCoro::Task<bool> sync = store->syncMine();
    QCoro::Task<std::optional<APIError>> switching = test::errorThrownBy(store->setActionEnabled(false, u"a"_s));

    store->clearCache();
    ASSERT_TRUE(test::finishes(sync) && test::finishes(switching));
    EXPECT_FALSE(QCoro::waitFor(std::move(sync)));
    EXPECT_TRUE(store->mine().isEmpty());
    EXPECT_FALSE(store->hasUserActions());
    EXPECT_TRUE(container->mainContext().fetchUserActions().isEmpty());
    EXPECT_EQ(settings.reread().value(ActionsStore::fetchedKey), QVariant(false));
}

TEST_F(ActionsStoreTest, AListFetchedBeforeALocalChangeEndedDoesNotOverwriteIt)
{
    const auto store = storeWithList({userAction(u"a"_s, false)});
    api->answers.userActions = {userAction(u"a"_s, false)}; // the server before the switch
    api->setDelay(Operation::userActions, milliseconds(40));
    QCoro::Task<void> refreshing = store->refresh();
    EXPECT_FALSE(runToEnd(store->setActionEnabled(true, u"a"_s)));
    ASSERT_TRUE(test::finishes(refreshing));
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"a"_s}));

    EXPECT_FALSE(runToEnd(store->refresh())); // a later refresh applies again
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"a(off)"_s}));
}

TEST_F(ActionsStoreTest, ListsPublishOnlyWhenTheyChange)
{
    const auto store = storeWithList({userAction(u"a"_s)});
    int mineChanges = 0;
    QObject::connect(store.get(), &ActionsStore::mineChanged, [&mineChanges] { ++mineChanges; });
    store->cacheMine({userAction(u"a"_s)});
    store->loadCache();
    EXPECT_EQ(mineChanges, 0);
    store->cacheMine({userAction(u"a"_s), userAction(u"b"_s), userAction(u"a"_s, false)});
    EXPECT_EQ(mineChanges, 1);
    EXPECT_EQ(idsOf(store->mine()), (QStringList{u"b"_s, u"a(off)"_s})); // one row per id, the later wins
}

} // namespace
} // namespace ondrila
