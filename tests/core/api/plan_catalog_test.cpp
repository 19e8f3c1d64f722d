#include "core/api/billing_requests.h"
#include "core/api/plan_catalog.h"
#include "tests/core/api/wire_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const char* kFree = R"("free":{"name":"Free","tagline":"t","weeklyWords":2000,"highlights":[]})";

QByteArray plan(const char* id, const char* extra = R"(,"recommended":false)")
{
    return QByteArray(R"({"id":")") + id + R"(","name":"N","tagline":"t","priority":false,"highlights":["h"])" + extra
           + "}";
}

TEST(PlanCatalogTest, Fixtures)
{
    struct Row {
        const char* name;
        QByteArray json;
        std::optional<QString> currency; // none: fails
        QList<PaidPlan> plans = {};
        QStringList includes = {};
    };
    const std::vector<Row> rows = {
        {"no currency is USD", QByteArray("{") + kFree + R"(,"plans":[]})", u"USD"_s},
        {"null currency is USD", QByteArray("{") + kFree + R"(,"currency":null,"plans":[]})", u"USD"_s},
        {"currency and includes", QByteArray("{") + kFree + R"(,"currency":"EUR","plans":[],"includes":["a"]})",
         u"EUR"_s, {}, {u"a"_s}},
        {"unknown and incomplete plans skipped",
         QByteArray("{") + kFree + ",\"plans\":[" + plan("hobby") + "," + plan("team") + "," + plan("pro", "") + "]}",
         u"USD"_s, {PaidPlan::hobby}},
        {"no plans fails", QByteArray("{") + kFree + "}", std::nullopt},
        {"currency as a number fails", QByteArray("{") + kFree + R"(,"currency":1,"plans":[]})", std::nullopt},
        {"free plan without highlights fails",
         R"({"free":{"name":"Free","tagline":"t","weeklyWords":1},"plans":[]})", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto catalogue = test::decoded<PlanCatalog>(row.json);
        ASSERT_EQ(catalogue.has_value(), row.currency.has_value());
        if (!catalogue)
            continue;
        EXPECT_EQ(catalogue->currency, *row.currency);
        QList<PaidPlan> ids;
        for (const BillingPlan& entry : catalogue->plans)
            ids.append(entry.id);
        EXPECT_EQ(ids, row.plans);
        EXPECT_EQ(catalogue->includes, row.includes);
        EXPECT_EQ(test::decoded<PlanCatalog>(test::compact(catalogue->toJson())), catalogue);
    }
}

TEST(PlanCatalogTest, PlanLookupTakesTheFirst)
{
    const auto catalogue = test::decoded<PlanCatalog>(QByteArray("{") + kFree + ",\"plans\":["
                                                      + plan("pro", R"(,"recommended":false)") + ","
                                                      + plan("pro", R"(,"recommended":true)") + "]}");
    ASSERT_TRUE(catalogue);
    EXPECT_FALSE(catalogue->plan(PaidPlan::pro)->recommended);
    EXPECT_FALSE(catalogue->plan(PaidPlan::hobby));
}

TEST(BillingPlanTest, YearlySavingsAndPrices)
{
    struct Row {
        std::optional<BillingPlan::Prices> prices;
        qint64 percent;
    };
    const std::vector<Row> rows = {
        {BillingPlan::Prices{100, 960}, 20}, {BillingPlan::Prices{10, 130}, 0}, {BillingPlan::Prices{2, 21}, 13},
        {BillingPlan::Prices{0, 100}, 0},    {std::nullopt, 0},                  {BillingPlan::Prices{1, -1'000'000'000'000'000'000}, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.percent);
        BillingPlan plan;
        plan.prices = row.prices;
        EXPECT_EQ(plan.yearlySavingsPercent(), row.percent);
    }
    BillingPlan plan;
    EXPECT_FALSE(plan.price(BillingInterval::month));
    plan.prices = BillingPlan::Prices{800, 7680};
    EXPECT_EQ(plan.price(BillingInterval::month), 800);
    EXPECT_EQ(plan.price(BillingInterval::year), 7680);
}

TEST(PlanCatalogTest, ShippedCatalogueDecodesWhole)
{
    QFile file(QStringLiteral(ONDRILA_SOURCE_DIR "/core/resources/plans-fallback.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    const auto catalogue = test::decoded<PlanCatalog>(json);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->plans.size(), QJsonDocument::fromJson(json)[u"plans"_s].toArray().size());
    EXPECT_EQ(PlanCatalog::fallback(), catalogue); // the resource of the core library
    EXPECT_EQ(PlanCatalog::builtIn().free.name, u"Free"_s);
}

TEST(BillingURLResponseTest, OnlyAddressesSafeToOpenDecode)
{
    struct Row {
        const char* url;
        bool decodes;
    };
    const std::vector<Row> rows = {
        {"https://billing.example.com/session/1?x=y", true},
        {"http://127.0.0.1:8787/billing/portal", true},
        {"http://localhost/billing", true},
        {"http://billing.example.com/session", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"/billing/portal", false},
        {"https://", false},
        {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        const auto response = test::decoded<BillingURLResponse>(test::compact({{u"url"_s, QString::fromUtf8(row.url)}}));
        EXPECT_EQ(response.has_value(), row.decodes);
        if (response) {
            EXPECT_EQ(response->url.url(), QUrl(QString::fromUtf8(row.url)));
        }
    }
    EXPECT_FALSE(test::decoded<BillingURLResponse>(R"({"url":5})"));
}

TEST(BillingBodiesTest, Encoding)
{
    EXPECT_EQ(SyncBillingRequest{}.toJson(), QJsonObject());
    EXPECT_EQ(SyncBillingRequest{u"sub"_s}.toJson(), test::decoded<SyncBillingRequest>(R"({"subscriptionId":"sub"})")->toJson());
    const CheckoutRequest checkout{PaidPlan::hobby, BillingInterval::year, BillingReturn::web};
    EXPECT_EQ(checkout.toJson(),
              QJsonDocument::fromJson(R"({"plan":"hobby","interval":"year","returnTo":"web"})").object());
    EXPECT_EQ(test::decoded<CheckoutRequest>(test::compact(checkout.toJson())), checkout);
    EXPECT_EQ(test::decoded<ChangePlanResponse>(R"({"effective":"renewal"})")->effective, PlanChangeEffect::renewal);
    EXPECT_FALSE(test::decoded<ChangePlanResponse>(R"({"effective":"later"})"));
    EXPECT_FALSE(fromRawValue<BillingReturn>(u"App"));
}

} // namespace
} // namespace ondrila
