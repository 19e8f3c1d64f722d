#include "core/stores/actions_store.h"
#include "core/stores/dictation_store.h"
#include "core/stores/history_store.h"
#include "core/stores/ondrila_store.h"
#include "tests/core/api/dev_server_fixture.h"
#include "tests/core/stores/store_test_support.h"
#include "tests/support/temp_settings.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::runToEnd;

// The stores of one launch of the program against the development server.
struct Launch {
    Launch(const QString& dataFolder, std::shared_ptr<OndrilaAPI> api, QSettings& settings)
        : container(OndrilaStore::openOrInMemory(u"com.ondrila.app"_s, dataFolder))
        , actions(container->mainContext(), api, ActionsStore::loadFallbackCatalogue(), settings)
        , dictation(api)
        , history(api, HistoryAccount{.isSignedIn = [] { return true; },
                                      .settings = [] { return std::optional<MeSettings>(); },
                                      .applySettings = [](const MeSettings&) {}})
    {
    }

    std::unique_ptr<OndrilaContainer> container;
    ActionsStore actions;
    DictationStore dictation;
    HistoryStore history;
};

QStringList summary(const QList<UserAction>& actions)
{
    QStringList lines;
    for (const UserAction& action : actions)
        lines.append(action.label + (action.enabled ? u""_s : u" (off)"_s));
    return lines;
}

class StoresDevServerTest : public test::DevServerFixture {
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        DevUserData& account = server.state().userData;
        account.addSamples();          // three earlier entries
        account.userActions.emplace(); // a list of the user's own, empty
    }

    std::shared_ptr<OndrilaAPI> client() { return std::shared_ptr<OndrilaAPI>(makeClient().release()); }

    QTemporaryDir data;
    test::TempSettings settings;
};

TEST_F(StoresDevServerTest, ChangesReachTheServerAndSurviveARestart)
{
    const std::shared_ptr<OndrilaAPI> api = client();
    QStringList mine;
    {
        Launch launch(data.path(), api, settings.store());
        ASSERT_FALSE(launch.container->isInMemory());
        EXPECT_FALSE(runToEnd(launch.actions.refresh()));
        EXPECT_FALSE(launch.actions.isUsingFallback());

        ActionsStore& actions = launch.actions;
        EXPECT_FALSE(runToEnd(actions.setBuiltinEnabled(true, u"fix-grammar"_s)));
        EXPECT_FALSE(runToEnd(actions.setBuiltinEnabled(true, u"translate"_s)));
        EXPECT_FALSE(runToEnd(actions.setBuiltinEnabled(true, u"shorten"_s)));
        QCoro::Task<UserAction> creating = actions.createCustomAction(u" Pirate "_s, u"Talk like one"_s, u"star"_s);
        ASSERT_TRUE(test::finishes(creating));
        const UserAction pirate = QCoro::waitFor(std::move(creating));
        EXPECT_FALSE(runToEnd(actions.setBuiltinEnabled(false, u"translate"_s)));
        EXPECT_FALSE(runToEnd(actions.move({2}, 0))); // Pirate first among the switched-on
        EXPECT_FALSE(runToEnd(actions.deleteAction(actions.mine().at(1).id)));
        mine = summary(actions.mine());
        EXPECT_EQ(mine, (QStringList{u"Pirate"_s, u"Make shorter"_s, u"Translate (off)"_s}));
        EXPECT_EQ(actions.customActions().first().id, pirate.id);

        // The server holds the same list in the same order.
        launch.actions.clearCache();
        QCoro::Task<bool> syncing = launch.actions.syncMine();
        ASSERT_TRUE(test::finishes(syncing));
        EXPECT_TRUE(QCoro::waitFor(std::move(syncing)));
        EXPECT_EQ(summary(launch.actions.mine()), mine);

        EXPECT_FALSE(runToEnd(launch.dictation.load()));
        QCoro::Task<int> adding = launch.dictation.addWords(u"Ondrila; Kubernetes"_s);
        ASSERT_TRUE(test::finishes(adding));
        EXPECT_EQ(QCoro::waitFor(std::move(adding)), 2);

        // Enough entries for a second page.
        for (int index = 0; index < 55; ++index) {
            server.state().userData.history.append(QJsonObject{
                {u"id"_s, u"old-%1"_s.arg(index)}, {u"kind"_s, u"dictate"_s}, {u"output"_s, u"Old %1"_s.arg(index)},
                {u"words"_s, 2}, {u"audioMs"_s, 900}, {u"createdAt"_s, u"2024-01-01T00:00:00Z"_s}});
        }
        EXPECT_FALSE(runToEnd(launch.history.refresh()));
        EXPECT_EQ(launch.history.items().size(), 50);
        launch.history.record(ActionKind::dictate, u"Recorded just now."_s, 3, 1200, std::nullopt, u"org.example.Editor"_s);
        EXPECT_TRUE(QTest::qWaitFor([&launch] {
            return !launch.history.items().isEmpty() && launch.history.items().first().output == u"Recorded just now."_s;
        }));
        ASSERT_TRUE(launch.history.canLoadMore());
        EXPECT_FALSE(runToEnd(launch.history.loadMore()));
        EXPECT_EQ(launch.history.items().size(), 3 + 55 + 1);
        EXPECT_FALSE(launch.history.canLoadMore());
    }

    Launch relaunch(data.path(), client(), settings.reread());
    EXPECT_TRUE(relaunch.actions.hasUserActions());
    EXPECT_EQ(summary(relaunch.actions.mine()), mine); // from the cache, before any request
    EXPECT_FALSE(relaunch.actions.isUsingFallback());
    EXPECT_EQ(relaunch.actions.popoverItems().size(), 2);
    EXPECT_FALSE(runToEnd(relaunch.dictation.load()));
    EXPECT_EQ(relaunch.dictation.vocabulary(), (QStringList{u"Ondrila"_s, u"Kubernetes"_s}));
    EXPECT_FALSE(runToEnd(relaunch.history.refresh()));
    EXPECT_EQ(relaunch.history.items().first().output, u"Recorded just now."_s);
    EXPECT_EQ(relaunch.history.items().first().app, u"org.example.Editor"_s);
}

TEST_F(StoresDevServerTest, ADeleteTheServerDoesNotKnowCountsAsDone)
{
    Launch launch(data.path(), client(), settings.store());
    launch.actions.cacheMine({UserAction{.id = u"ua-gone"_s, .builtinId = std::nullopt, .label = u"Gone"_s,
                                         .symbol = u"star"_s, .param = std::nullopt, .instruction = u"x"_s,
                                         .enabled = true}});
    EXPECT_FALSE(runToEnd(launch.actions.deleteAction(u"ua-gone"_s)));
    EXPECT_TRUE(launch.actions.mine().isEmpty());

    EXPECT_FALSE(runToEnd(launch.history.refresh()));
    HistoryItem gone = launch.history.items().first();
    gone.id = u"h-unknown"_s;
    EXPECT_FALSE(runToEnd(launch.history.remove(gone)));
    EXPECT_EQ(launch.history.errorMessage(), std::nullopt);
}

TEST_F(StoresDevServerTest, ARefusedSwitchFlipsBackAndAStalledFetchIsDroppedAtSignOut)
{
    Launch launch(data.path(), client(), settings.store());
    EXPECT_FALSE(runToEnd(launch.actions.setBuiltinEnabled(true, u"fix-grammar"_s)));
    const QString id = launch.actions.mine().first().id;

    server.pushFault({.path = u"/v1/me/actions/"_s + id, .method = u"PATCH"_s, .status = 500});
    EXPECT_TRUE(runToEnd(launch.actions.setActionEnabled(false, id)).has_value());
    EXPECT_TRUE(launch.actions.mine().first().enabled);

    server.pushFault({.path = u"/v1/me/actions"_s, .method = u"GET"_s, .delay = std::chrono::milliseconds(200)});
    QCoro::Task<bool> fetching = launch.actions.syncMine();
    launch.actions.clearCache();
    ASSERT_TRUE(test::finishes(fetching));
    EXPECT_FALSE(QCoro::waitFor(std::move(fetching)));
    EXPECT_TRUE(launch.actions.mine().isEmpty());
}

} // namespace
} // namespace ondrila
