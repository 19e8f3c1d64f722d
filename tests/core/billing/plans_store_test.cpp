#include "core/billing/plans_store.h"

#include "tests/core/async/task_wait.h"
#include "tests/support/fake_ondrila_api.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;

PlanCatalog catalogWith(QString proName)
{
    PlanCatalog catalog = PlanCatalog::builtIn();
    BillingPlan pro;
    pro.id = PaidPlan::pro;
    pro.name = std::move(proName);
    pro.prices = BillingPlan::Prices {1200, 12000};
    catalog.plans = {pro};
    return catalog;
}

TEST(PlansStore, OnlyASuccessfulLoadWithPaidPlansReplacesTheCatalogue)
{
    struct Row {
        const char* name;
        std::optional<APIError> failure;
        PlanCatalog served;
        PlanCatalog expected;
        int changes;
    };
    const PlanCatalog shown = catalogWith(u"Pro"_s);
    const std::vector<Row> rows {
        {"a new catalogue", std::nullopt, catalogWith(u"Pro+"_s), catalogWith(u"Pro+"_s), 1},
        {"an equal catalogue", std::nullopt, shown, shown, 0},
        {"no paid plans", std::nullopt, PlanCatalog::builtIn(), shown, 0},
        {"offline", APIError::transport(NetworkErrorCode::notConnectedToInternet, u"offline"_s), catalogWith(u"X"_s),
         shown, 0},
        {"not readable", APIError::decoding(u"plans"_s), catalogWith(u"X"_s), shown, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto api = std::make_shared<test::FakeOndrilaAPI>();
        api->answers.plans = row.served;
        if (row.failure)
            api->failNext(Operation::plans, *row.failure);
        PlansStore store(api, shown);
        QSignalSpy changed(&store, &PlansStore::catalogChanged);
        const QCoro::Task<void> load = store.load();
        ASSERT_TRUE(test::finishes(load));
        EXPECT_EQ(store.catalog(), row.expected);
        EXPECT_EQ(changed.count(), row.changes);
    }
}

} // namespace
} // namespace ondrila
