#include "app/pages/history_list.h"
#include "app/pages/history_view.h"
#include "app/pages/home_view.h"
#include "tests/app/settings/dev_server_settings_fixture.h"
#include "ui/design/display_title.h"

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// The History and Home pages as the main window builds them, on the graph of the development
// server's account, which signs out and back in through the account model itself.
class PagesFollowAccountTest : public test::DevServerSettingsFixture {
protected:
    void SetUp() override
    {
        server.state().userData.addSamples(); // entries for the pages to show
        startGraph();
        ASSERT_TRUE(accountLoaded());
    }

    void signOut()
    {
        QCoro::Task<> signingOut = environment->auth().signOut();
        ASSERT_TRUE(eventually([&] { return !environment->auth().isSignedIn(); }));
    }

    // The session another process of the program stored, taken up from the keyring.
    void signInAgain()
    {
        const AuthSession session {DevServer::seededToken(), u"refresh"_s, AuthTime::now().plusSeconds(3600),
                                   AuthUser {u"user-1"_s, u"dev@ondrila.test"_s}};
        environment->platform().secureStore->write(session.toJson(), u"session"_s);
        environment->auth().reloadFromStore();
        ASSERT_TRUE(eventually([&] { return environment->auth().isSignedIn(); }));
    }

    qsizetype historyLoads() const { return requestsTo(u"/v1/me/history"_s, u"GET"_s); }

    static void show(QWidget& page)
    {
        page.resize(900, 700);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
};

TEST_F(PagesFollowAccountTest, HistoryEmptiesOnSignOutAndReloadsOnSignIn)
{
    std::unique_ptr<HistoryView> page(HistoryView::make(*environment));
    show(*page);
    ASSERT_TRUE(eventually([&] { return !page->list()->rows().empty(); }));
    const qsizetype loads = historyLoads();

    signOut();
    EXPECT_TRUE(eventually([&] { return page->overlay() == HistoryOverlay::signedOut; }));
    EXPECT_TRUE(page->list()->rows().empty());

    signInAgain();
    EXPECT_TRUE(eventually([&] { return historyLoads() > loads; }));
    EXPECT_TRUE(eventually([&] { return !page->list()->rows().empty(); }));
    EXPECT_EQ(page->overlay(), HistoryOverlay::none);
}

TEST_F(PagesFollowAccountTest, HomeLosesTheAccountOnSignOutAndLoadsItsEntriesOnSignIn)
{
    std::unique_ptr<HomeView> page(HomeView::make(*environment));
    show(*page);
    ASSERT_TRUE(eventually([&] { return page->recentRows().size() == 3; }));
    const qsizetype loads = historyLoads();
    const QString signedInTitle = page->title()->data().lead;

    signOut();
    EXPECT_TRUE(eventually([&] { return page->recentBlock()->isHidden(); }));
    EXPECT_NE(page->title()->data().lead, signedInTitle); // the greeting no longer names the account

    signInAgain();
    EXPECT_TRUE(eventually([&] { return historyLoads() > loads; }));
    EXPECT_TRUE(eventually([&] { return page->recentRows().size() == 3 && !page->recentBlock()->isHidden(); }));
}

} // namespace
} // namespace ondrila
