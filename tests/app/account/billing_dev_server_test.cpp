#include "app/account/billing_model.h"
#include "app/shell/app_delegate.h"
#include "app/shell/app_environment.h"
#include "app/shell/updater.h"
#include "core/auth/auth_model.h"
#include "core/auth/auth_session.h"
#include "devserver/dev_server.h"
#include "tests/app/shell/fake_app_platform.h"
#include "tests/support/test_browser_opener.h"

#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Status = SubscriptionInfo::Status;

// The program's object graph signed in to an in-process development server, with the test
// browser as its browser and the application delegate taking the URLs the browser lands on.
class BillingDevServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        server.setAcceptedTokens({u"a1"_s});

        std::unique_ptr<AppPlatform> platform = fakes.make();
        const AuthSession session {u"a1"_s, u"r1"_s, AuthTime::now().plusSeconds(3600),
                                   AuthUser {u"user-1"_s, u"dev@ondrila.test"_s}};
        platform->secureStore->write(session.toJson(), u"session"_s);
        auto opener = std::make_unique<test::TestBrowserOpener>();
        browser = opener.get();
        platform->urlOpener = std::move(opener);
        environment = std::make_unique<AppEnvironment>(
            test::FakeAppPlatform::config(true, u"http://127.0.0.1:%1"_s.arg(listening.port)), std::move(platform));
        delegate = std::make_unique<AppDelegate>(*environment, updater, [](int) {});
        environment->start();
        environment->openMainWindow = [this] { ++windowOpened; };
        ASSERT_TRUE(eventually([&] { return environment->auth().me().has_value(); }));
    }

    void TearDown() override { eventually([&] { return browser->visitsRunning() == 0; }); }

    BillingModel& billing() { return environment->billing(); }
    const std::optional<MeResponse>& me() { return environment->auth().me(); }

    // The program's URL the browser landed on, handed to the program as the desktop would.
    void returnToProgram()
    {
        ASSERT_TRUE(eventually([&] { return !browser->programURLs.isEmpty(); })) << browser->errors.join(u'\n').toStdString();
        delegate->handleOpenURLs({browser->programURLs.takeFirst().toString()});
    }

    // The bodies of the synchronisation requests so far.
    QStringList syncs() const
    {
        QStringList bodies;
        for (const DevRequest& request : server.requests()) {
            if (request.path == u"/v1/billing/sync")
                bodies.append(QString::fromUtf8(request.body));
        }
        return bodies;
    }

    void reloadAccount()
    {
        QCoro::Task<void> reload = environment->auth().refreshMeNow();
        ASSERT_TRUE(eventually([&] { return reload.isReady(); }));
    }

    static bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

    DevServer server;
    test::FakeAppPlatform fakes;
    test::TestBrowserOpener* browser = nullptr;
    std::unique_ptr<AppEnvironment> environment;
    Updater updater {[] { return QVariantHash(); }};
    std::unique_ptr<AppDelegate> delegate;
    int windowOpened = 0;
};

TEST_F(BillingDevServerTest, DISABLED_APurchaseShowsAfterTheSyncNamingItThenThePortalCancelsIt)
{
    server.state().billing.purchasesNeedSync = true;
    ASSERT_EQ(me()->plan, Plan::free);
    browser->nextSteps = {u"pay"_s};
    billing().showPlans();
    billing().choose(PaidPlan::pro, BillingInterval::year);
    ASSERT_TRUE(eventually([&] { return billing().isAwaitingCheckout(); }));

    // Paid, not yet synchronised: the account still reads free, also to a poll started by an
    // activation of the program, which names no subscription.
    ASSERT_TRUE(eventually([&] { return !browser->programURLs.isEmpty(); }));
    const QUrl returned = browser->programURLs.first();
    EXPECT_EQ(returned.host(), u"billing"_s);
    const QString id = QUrlQuery(returned).queryItemValue(u"subscription_id"_s);
    EXPECT_TRUE(id.startsWith(u"sub-"_s)) << id.toStdString();
    EXPECT_EQ(QUrlQuery(returned).queryItemValue(u"status"_s), u"complete"_s);
    environment->handleActivation();
    EXPECT_TRUE(eventually([&] { return syncs() == QStringList {u"{}"_s}; }));
    reloadAccount();
    EXPECT_EQ(me()->plan, Plan::free);
    EXPECT_TRUE(billing().isAwaitingCheckout());

    returnToProgram();
    ASSERT_TRUE(eventually([&] { return billing().confirmation().has_value(); }));
    EXPECT_EQ(billing().confirmation(), u"You're on Pro."_s);
    EXPECT_EQ(syncs().last(), uR"({"subscriptionId":"%1"})"_s.arg(id));
    EXPECT_FALSE(billing().showsPicker());
    EXPECT_FALSE(billing().isAwaitingCheckout());
    EXPECT_EQ(billing().currentPaidPlan(), (CurrentPaidPlan {PaidPlan::pro, BillingInterval::year}));

    browser->nextSteps = {u"cancel-plan"_s};
    billing().openPortal();
    returnToProgram();
    ASSERT_TRUE(eventually([&] { return !billing().isAwaitingCheckout(); }));
    ASSERT_TRUE(me()->subscription);
    EXPECT_EQ(me()->subscription->status, Status::canceling);
    EXPECT_TRUE(me()->subscription->cancelAtPeriodEnd);
    EXPECT_EQ(billing().confirmation(), u"You're on Pro."_s); // only its banner's "OK" clears it
}

TEST_F(BillingDevServerTest, ACancelledCheckoutEndsTheWaitWithoutASync)
{
    browser->nextSteps = {u"cancel"_s};
    billing().choose(PaidPlan::hobby, BillingInterval::month);
    ASSERT_TRUE(eventually([&] { return billing().isAwaitingCheckout(); }));
    const int windows = windowOpened;
    returnToProgram();
    EXPECT_FALSE(billing().isAwaitingCheckout());
    EXPECT_EQ(windowOpened, windows + 1);
    EXPECT_TRUE(syncs().isEmpty());
    EXPECT_EQ(me()->plan, Plan::free);
    EXPECT_EQ(billing().errorMessage(), std::nullopt);
}

TEST_F(BillingDevServerTest, DISABLED_ASubscribedAccountChangesPlanWithoutTheBrowser)
{
    browser->nextSteps = {u"pay"_s};
    billing().choose(PaidPlan::hobby, BillingInterval::month);
    returnToProgram();
    ASSERT_TRUE(eventually([&] { return me()->plan == Plan::hobby && !billing().isAwaitingCheckout(); }));

    billing().showPlans();
    billing().choose(PaidPlan::pro, BillingInterval::month);
    ASSERT_TRUE(eventually([&] { return billing().confirmation() == u"You're on Pro now."_s; }));
    EXPECT_EQ(me()->plan, Plan::pro);
    EXPECT_FALSE(billing().showsPicker());
    EXPECT_EQ(browser->opened.size(), 1);

    billing().choose(PaidPlan::hobby, BillingInterval::year);
    ASSERT_TRUE(eventually([&] { return billing().confirmation() == u"You'll move to Hobby at your next renewal."_s; }));
    EXPECT_EQ(me()->plan, Plan::pro);
}

} // namespace
} // namespace ondrila
