#include "app/account/billing_model.h"

#include "core/auth/auth_model.h"
#include "core/auth/in_memory_secure_store.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/core/audio/log_capture.h"
#include "tests/core/auth/auth_test_support.h"
#include "tests/support/fake_ondrila_api.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Operation = test::FakeOndrilaAPI::Operation;
using Status = SubscriptionInfo::Status;

MeResponse account(Plan plan, std::optional<SubscriptionInfo> subscription = std::nullopt)
{
    MeResponse me;
    me.plan = plan;
    me.subscription = std::move(subscription);
    return me;
}

MeResponse subscribed(PaidPlan plan, BillingInterval interval = BillingInterval::month, Status status = Status::active)
{
    return account(planOf(plan), SubscriptionInfo {plan, interval, status, std::nullopt, false});
}

// The model over a signed-in account (developer mode: every reload asks the fake server) and a
// browser that opens or not.
class BillingModelTest : public ::testing::Test {
protected:
    BillingModelTest()
    {
        const AuthConfig config {.supabaseURL = QUrl(u"https://auth.ondrila.test"_s),
                                 .publishableKey = u"pk"_s,
                                 .webURL = QUrl(u"https://ondrila.test"_s),
                                 .apiBaseURL = QUrl(u"https://api.ondrila.test"_s),
                                 .urlScheme = u"ondrila"_s};
        session = std::make_shared<SupabaseSession>(config, std::make_shared<InMemorySecureStore>(),
                                                    std::make_shared<test::FakeHttpTransport>(), false);
        auth = std::make_unique<AuthModel>(session, api, true, u"Developer"_s, [](const QUrl&) { return true; });
        setAccount(account(Plan::free));
        model = std::make_unique<BillingModel>(
            api, *auth,
            [this](const QUrl& url) {
                opened.append(url);
                return browserOpens;
            },
            sleeper.function());
        model->openMainWindow = [this] { ++windowOpened; };
    }

    // What the server answers and the account model holds from now on.
    void setAccount(const MeResponse& me)
    {
        api->answers.me = me;
        auth->setMe(me);
    }

    qsizetype calls(Operation operation) const { return api->calls(operation).size(); }
    QJsonValue lastArgument(Operation operation) const { return api->calls(operation).last().argument; }

    // Runs the event loop until the condition holds, for a few seconds at most.
    static bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

    // Lets the poll's pending 2-second sleep pass.
    void elapsePoll()
    {
        ASSERT_EQ(sleeper.pending(), 1);
        EXPECT_EQ(sleeper.sleeps().back()->duration, std::chrono::milliseconds(BillingModel::pollInterval));
        sleeper.elapse();
    }

    std::shared_ptr<test::FakeOndrilaAPI> api = std::make_shared<test::FakeOndrilaAPI>();
    std::shared_ptr<SupabaseSession> session;
    std::unique_ptr<AuthModel> auth;
    test::FakeSleeper sleeper;
    std::unique_ptr<BillingModel> model;
    QList<QUrl> opened;
    bool browserOpens = true;
    int windowOpened = 0;
};

TEST_F(BillingModelTest, AFirstPurchaseOpensTheCheckoutPageAndWaits)
{
    api->setDelay(Operation::checkout, 20ms);
    QSignalSpy busy(model.get(), &BillingModel::busyPlanChanged);
    model->choose(PaidPlan::pro, BillingInterval::year);
    EXPECT_EQ(model->busyPlan(), PaidPlan::pro);
    EXPECT_EQ(lastArgument(Operation::checkout).toObject(),
              (QJsonObject {{u"plan"_s, u"pro"_s}, {u"interval"_s, u"year"_s}, {u"returnTo"_s, u"app"_s}}));

    ASSERT_TRUE(eventually([&] { return !model->busyPlan(); }));
    EXPECT_EQ(busy.count(), 2);
    EXPECT_EQ(opened, QList<QUrl> {api->answers.checkout.url.url()});
    EXPECT_TRUE(model->isAwaitingCheckout());
    EXPECT_EQ(calls(Operation::changePlan), 0);
}

TEST_F(BillingModelTest, ASubscribedAccountChangesPlanInPlace)
{
    struct Row {
        PlanChangeEffect effect;
        QString confirmation;
    };
    for (const Row& row : {Row {PlanChangeEffect::renewal, u"You'll move to Pro at your next renewal."_s},
                           Row {PlanChangeEffect::now, u"You're on Pro now."_s}}) {
        SCOPED_TRACE(row.confirmation.toStdString());
        setAccount(subscribed(PaidPlan::pro, BillingInterval::month));
        api->answers.changePlan = ChangePlanResponse {row.effect};
        api->setDelay(Operation::changePlan, 20ms);
        model->showPlans();
        const qsizetype reloads = calls(Operation::me);

        model->choose(PaidPlan::pro, BillingInterval::year);
        EXPECT_EQ(model->busyPlan(), PaidPlan::pro);
        EXPECT_EQ(lastArgument(Operation::changePlan).toObject(),
                  (QJsonObject {{u"plan"_s, u"pro"_s}, {u"interval"_s, u"year"_s}}));
        ASSERT_TRUE(eventually([&] { return !model->busyPlan(); }));
        EXPECT_EQ(calls(Operation::me), reloads + 1);
        EXPECT_FALSE(model->showsPicker());
        EXPECT_EQ(model->confirmation(), row.confirmation);
        EXPECT_EQ(calls(Operation::checkout), 0);
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(BillingModelTest, FailuresShowTheServersMessageAndWaitForNothing)
{
    struct Row {
        const char* name;
        Operation operation;
        APIError error;
        std::optional<QString> message;
        QStringList log;
    };
    const std::vector<Row> rows {
        {"checkout refused", Operation::checkout, APIError::badRequest(u"That plan isn't available."_s),
         u"That plan isn't available."_s, {u"critical: billing: badRequest That plan isn't available."_s}},
        {"no message", Operation::checkout, APIError::server(500, u"internal"_s, {}),
         u"Something went wrong. Try again."_s, {u"critical: billing: server 500"_s}},
        {"cancelled", Operation::checkout, APIError::cancelled(), std::nullopt, {}},
        {"change refused", Operation::changePlan, APIError::badRequest(u"No."_s), u"No."_s,
         {u"critical: billing: badRequest No."_s}},
        {"portal refused", Operation::portal, APIError::unauthorized(), u"Your session expired. Sign in again."_s,
         {u"critical: billing: unauthorized"_s}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setAccount(row.operation == Operation::changePlan ? subscribed(PaidPlan::hobby) : account(Plan::free));
        api->failNext(row.operation, row.error);
        test::LogCapture log("com.ondrila.app.billing");
        if (row.operation == Operation::portal)
            model->openPortal();
        else
            model->choose(PaidPlan::pro, BillingInterval::month);
        ASSERT_TRUE(eventually([&] { return !model->busyPlan() && !model->isOpeningPortal(); }));
        EXPECT_EQ(model->errorMessage(), row.message);
        EXPECT_EQ(log.lines(), row.log);
        EXPECT_FALSE(model->isAwaitingCheckout());
        EXPECT_TRUE(opened.isEmpty());
        model->showPlans(); // clears the message for the next row
        EXPECT_EQ(model->errorMessage(), std::nullopt);
    }
}

TEST_F(BillingModelTest, ABrowserThatCannotStartWaitsForNothingAndSaysSo)
{
    browserOpens = false;
    for (const bool portal : {false, true}) {
        SCOPED_TRACE(portal ? "portal" : "checkout");
        if (portal)
            model->openPortal();
        else
            model->choose(PaidPlan::hobby, BillingInterval::month);
        ASSERT_TRUE(eventually([&] { return !model->busyPlan() && !model->isOpeningPortal(); }));
        EXPECT_EQ(model->errorMessage(), u"Ondrila couldn't open your browser."_s);
        EXPECT_FALSE(model->isAwaitingCheckout());
    }
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(BillingModelTest, ASecondPortalRequestWhileOneRunsIsIgnored)
{
    api->setDelay(Operation::portal, 20ms);
    model->openPortal();
    model->openPortal();
    EXPECT_TRUE(model->isOpeningPortal());
    ASSERT_TRUE(eventually([&] { return !model->isOpeningPortal(); }));
    EXPECT_EQ(calls(Operation::portal), 1);
    EXPECT_EQ(lastArgument(Operation::portal).toObject(), (QJsonObject {{u"returnTo"_s, u"app"_s}}));
    EXPECT_EQ(opened, QList<QUrl> {api->answers.portal.url.url()});
    EXPECT_TRUE(model->isAwaitingCheckout());
}

TEST_F(BillingModelTest, ShowPlansOpensThePickerAndTheWindowAndLoadsTheCatalogue)
{
    model->showPlans();
    EXPECT_TRUE(model->showsPicker());
    EXPECT_EQ(windowOpened, 1);
    EXPECT_EQ(calls(Operation::plans), 1);
    EXPECT_EQ(model->plans().catalog(), PlanCatalog::fallback());
}

TEST_F(BillingModelTest, TheReturnURLEndsTheWaitingOrSynchronises)
{
    struct Row {
        QString url;
        bool syncs;
        QJsonObject syncBody;
    };
    const std::vector<Row> rows {
        {u"ondrila://billing?status=cancelled"_s, false, {}},
        {u"ondrila://billing?subscription_id=sub_1&status=complete"_s, true, {{u"subscriptionId"_s, u"sub_1"_s}}},
        {u"ondrila://billing?status=anything"_s, true, {}},
        {u"ondrila://billing"_s, true, {}},
        {u"ondrila://billing?subscription_id=%zz&status=cancelled"_s, true, {}},
        {u"ondrila://billing?subscription_id=a%22%3E%3Cscript%3E"_s, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url.toStdString());
        model->choose(PaidPlan::pro, BillingInterval::month);
        ASSERT_TRUE(eventually([&] { return model->isAwaitingCheckout(); }));
        const qsizetype syncs = calls(Operation::syncBilling);
        const int windows = windowOpened;

        model->handleCallback(row.url);
        EXPECT_EQ(windowOpened, windows + 1);
        EXPECT_EQ(calls(Operation::syncBilling), syncs + (row.syncs ? 1 : 0));
        if (row.syncs)
            EXPECT_EQ(lastArgument(Operation::syncBilling).toObject(), row.syncBody);
        else
            EXPECT_FALSE(model->isAwaitingCheckout());
        model->handleCallback(u"ondrila://billing?status=cancelled"_s); // ends the poll for the next row
    }
}

TEST_F(BillingModelTest, DISABLED_PollingThatSeesNoChangeGivesUpAfterThirtyReloads)
{
    model->choose(PaidPlan::pro, BillingInterval::month);
    ASSERT_TRUE(eventually([&] { return model->isAwaitingCheckout(); }));
    const qsizetype reloads = calls(Operation::me);
    model->handleCallback(u"ondrila://billing?subscription_id=sub_1"_s);
    for (int pass = 1; pass <= BillingModel::pollPasses; ++pass) {
        ASSERT_EQ(calls(Operation::me), reloads + pass);
        EXPECT_TRUE(model->isAwaitingCheckout());
        elapsePoll();
    }
    EXPECT_EQ(calls(Operation::me), reloads + BillingModel::pollPasses);
    EXPECT_FALSE(model->isAwaitingCheckout());
    EXPECT_EQ(model->confirmation(), std::nullopt);
    EXPECT_EQ(sleeper.pending(), 0);
}

TEST_F(BillingModelTest, APaidPlanAppearingConfirmsOnlyWhenThePickerIsOpenOrAnIdWasGiven)
{
    struct Row {
        const char* name;
        bool pickerOpen;
        std::optional<QString> subscriptionId;
        MeResponse after;
        std::optional<QString> confirmation;
    };
    const std::vector<Row> rows {
        {"picker open", true, std::nullopt, subscribed(PaidPlan::hobby), u"You're on Hobby."_s},
        {"id given", false, u"sub_1"_s, subscribed(PaidPlan::pro), u"You're on Pro."_s},
        {"activation, picker closed", false, std::nullopt, subscribed(PaidPlan::hobby), std::nullopt},
        {"still free", true, u"sub_1"_s, account(Plan::free, SubscriptionInfo {}), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setAccount(account(Plan::free));
        model->setConfirmation(std::nullopt);
        model->setShowsPicker(row.pickerOpen);
        model->startPolling(row.subscriptionId);
        elapsePoll();
        api->answers.me = row.after;
        elapsePoll();
        EXPECT_EQ(model->confirmation(), row.confirmation);
        EXPECT_EQ(model->showsPicker(), row.pickerOpen && !row.confirmation);
        EXPECT_EQ(sleeper.pending(), 0);
    }
}

TEST_F(BillingModelTest, AFailedSyncIsLoggedAndThePassesGoOn)
{
    api->failNext(Operation::syncBilling, APIError::server(503, u"down"_s, u"Down for maintenance."_s));
    test::LogCapture log("com.ondrila.app.billing");
    const qsizetype reloads = calls(Operation::me);
    model->startPolling(u"sub_1"_s);
    EXPECT_EQ(log.lines(), QStringList {u"critical: billing sync failed: server 503 Down for maintenance."_s});
    EXPECT_EQ(calls(Operation::me), reloads + 1);
    api->answers.me = subscribed(PaidPlan::pro);
    elapsePoll();
    EXPECT_EQ(model->confirmation(), u"You're on Pro."_s);
}

// Activation restarts the poll while the checkout is awaited. The account may have been reloaded
// in between (here by the account model itself): the restarted poll still compares with the
// account as it was when the checkout page opened, and keeps the id of the return URL.
TEST_F(BillingModelTest, DISABLED_APollRestartedOnActivationStillSeesAChangeLoadedMeanwhile)
{
    model->choose(PaidPlan::pro, BillingInterval::month);
    ASSERT_TRUE(eventually([&] { return model->isAwaitingCheckout(); }));
    model->handleCallback(u"ondrila://billing?subscription_id=sub_1&status=complete"_s);
    ASSERT_EQ(sleeper.pending(), 1);

    setAccount(subscribed(PaidPlan::pro));
    model->startPolling(std::nullopt); // what an activation does while awaiting
    EXPECT_EQ(lastArgument(Operation::syncBilling).toObject(), (QJsonObject {{u"subscriptionId"_s, u"sub_1"_s}}));
    EXPECT_FALSE(model->isAwaitingCheckout());
    EXPECT_EQ(model->confirmation(), u"You're on Pro."_s);
    EXPECT_EQ(sleeper.pending(), 0);
}

TEST_F(BillingModelTest, DISABLED_ADestroyedModelEndsItsPoll)
{
    model->startPolling(std::nullopt);
    ASSERT_EQ(sleeper.pending(), 1);
    model.reset();
    EXPECT_EQ(sleeper.pending(), 0);
    QCoreApplication::processEvents();
}

TEST_F(BillingModelTest, PropertiesNotifyOnlyOnChange)
{
    QSignalSpy confirmation(model.get(), &BillingModel::confirmationChanged);
    QSignalSpy picker(model.get(), &BillingModel::showsPickerChanged);
    for (int i = 0; i < 2; ++i) {
        model->setConfirmation(u"You're on Pro."_s);
        model->setShowsPicker(true);
    }
    model->setConfirmation(std::nullopt);
    EXPECT_EQ(confirmation.count(), 2);
    EXPECT_EQ(picker.count(), 1);
}

} // namespace
} // namespace ondrila
