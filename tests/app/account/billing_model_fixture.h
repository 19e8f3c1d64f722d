#pragma once

#include "app/account/billing_model.h"

#include "core/auth/auth_model.h"
#include "core/auth/in_memory_secure_store.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/core/auth/auth_test_support.h"
#include "tests/support/fake_ondrila_api.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila::test {

using namespace Qt::StringLiterals;
using Operation = FakeOndrilaAPI::Operation;

inline MeResponse account(Plan plan, std::optional<SubscriptionInfo> subscription = std::nullopt)
{
    MeResponse me;
    me.plan = plan;
    me.subscription = std::move(subscription);
    return me;
}

inline MeResponse subscribed(PaidPlan plan, BillingInterval interval = BillingInterval::month,
                             SubscriptionInfo::Status status = SubscriptionInfo::Status::active)
{
    return account(planOf(plan), SubscriptionInfo {plan, interval, status, std::nullopt, false});
}

// The model over a signed-in account (developer mode: every reload asks the fake server) and a
// browser that opens or not.
class BillingModelFixture : public ::testing::Test {
protected:
    BillingModelFixture()
    {
        const AuthConfig config {.supabaseURL = QUrl(u"https://auth.ondrila.test"_s),
                                 .publishableKey = u"pk"_s,
                                 .webURL = QUrl(u"https://ondrila.test"_s),
                                 .apiBaseURL = QUrl(u"https://api.ondrila.test"_s),
                                 .urlScheme = u"ondrila"_s};
        session = std::make_shared<SupabaseSession>(config, std::make_shared<InMemorySecureStore>(),
                                                    std::make_shared<FakeHttpTransport>(), false);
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

    std::shared_ptr<FakeOndrilaAPI> api = std::make_shared<FakeOndrilaAPI>();
    std::shared_ptr<SupabaseSession> session;
    std::unique_ptr<AuthModel> auth;
    FakeSleeper sleeper;
    std::unique_ptr<BillingModel> model;
    QList<QUrl> opened;
    bool browserOpens = true;
    int windowOpened = 0;
};

} // namespace ondrila::test
