#include "devserver/dev_server.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

struct BillingAnswer {
    int status = 0;
    QByteArray body;
    QString location;

    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    // The address of the page's link with this id, relative to the server.
    QString link(const QString& id) const
    {
        const QRegularExpression anchor(u"<a id=\"%1\" href=\"([^\"]*)\""_s.arg(id));
        return anchor.match(QString::fromUtf8(body)).captured(1).replace(u"&amp;"_s, u"&"_s);
    }
};

QCoro::Task<BillingAnswer> exchange(QUrl url, QByteArray method, QByteArray body)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setTransferTimeout(10'000);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Authorization", "Bearer " + DevServer::seededToken().toUtf8());
    if (!body.isEmpty())
        request.setRawHeader("Content-Type", "application/json");
    std::unique_ptr<QNetworkReply> reply(co_await manager.sendCustomRequest(request, method, body));
    co_return BillingAnswer {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                      QString::fromUtf8(reply->rawHeader("Location"))};
}

class BillingRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok());
        port = listening.port;
    }

    // A path with its query, or a whole address of this server.
    BillingAnswer call(const char* method, const QString& path, const QByteArray& body = {})
    {
        const QUrl url = path.startsWith(u"http"_s) ? QUrl(path) : QUrl(u"http://127.0.0.1:%1%2"_s.arg(port).arg(path));
        return QCoro::waitFor(exchange(url, method, body));
    }

    QJsonObject me() { return call("GET", u"/v1/me"_s).json(); }

    // The checkout page of a new checkout.
    BillingAnswer checkoutPage(const char* plan = "pro", const char* interval = "month")
    {
        const BillingAnswer checkout = call("POST", u"/v1/billing/checkout"_s,
                                     QByteArray(R"({"plan":")") + plan + R"(","interval":")" + interval
                                         + R"(","returnTo":"app"})");
        return call("GET", checkout.json()[u"url"_s].toString());
    }

    DevServer server;
    quint16 port = 0;
};

TEST_F(BillingRoutesTest, PayingSubscribesAndSendsTheBrowserBackWithTheId)
{
    const BillingAnswer page = checkoutPage("pro", "year");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(me()[u"plan"_s], u"free"_s); // opening the page buys nothing

    const BillingAnswer paid = call("GET", page.link(u"pay"_s));
    EXPECT_EQ(paid.status, 303);
    const QUrl back(paid.location);
    EXPECT_EQ(back.scheme(), u"ondrila"_s);
    EXPECT_EQ(back.host(), u"billing"_s);
    const QString id = QUrlQuery(back).queryItemValue(u"subscription_id"_s);
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(QUrlQuery(back).queryItemValue(u"status"_s), u"complete"_s);
    EXPECT_EQ(me()[u"plan"_s], u"pro"_s);
    EXPECT_EQ(me()[u"subscription"_s][u"interval"_s], u"year"_s);
    EXPECT_EQ(call("POST", u"/v1/billing/sync"_s, uR"({"subscriptionId":"%1"})"_s.arg(id).toUtf8()).status, 204);

    EXPECT_EQ(call("POST", u"/v1/billing/change"_s, R"({"plan":"hobby","interval":"year"})").json()[u"effective"_s],
              u"renewal"_s);
}

TEST_F(BillingRoutesTest, CancellingTheCheckoutBuysNothing)
{
    server.state().billing.urlScheme = u"ondrila-dev"_s;
    const BillingAnswer cancelled = call("GET", checkoutPage().link(u"cancel"_s));
    EXPECT_EQ(cancelled.status, 303);
    EXPECT_EQ(cancelled.location, u"ondrila-dev://billing?status=cancelled"_s);
    EXPECT_EQ(me()[u"plan"_s], u"free"_s);
}

TEST_F(BillingRoutesTest, WithTheSwitchAPurchaseShowsOnlyOnceASyncNamesIt)
{
    server.state().billing.purchasesNeedSync = true;
    const QString id = QUrlQuery(QUrl(call("GET", checkoutPage().link(u"pay"_s)).location))
                           .queryItemValue(u"subscription_id"_s);
    EXPECT_EQ(me()[u"plan"_s], u"free"_s);
    EXPECT_EQ(call("POST", u"/v1/billing/sync"_s, "{}").status, 204);
    EXPECT_EQ(me()[u"plan"_s], u"free"_s);
    EXPECT_EQ(call("POST", u"/v1/billing/sync"_s, uR"({"subscriptionId":"%1"})"_s.arg(id).toUtf8()).status, 204);
    EXPECT_EQ(me()[u"plan"_s], u"pro"_s);
}

TEST_F(BillingRoutesTest, RefusesForeignIdsAndUsedOrForeignLinks)
{
    const BillingAnswer page = checkoutPage();
    const QString pay = page.link(u"pay"_s);
    EXPECT_EQ(call("GET", pay).status, 303);
    struct Row {
        const char* name;
        const char* method;
        QString path;
        QByteArray body;
        int status;
    };
    const std::vector<Row> rows {
        {"a used checkout link", "GET", pay, {}, 410},
        {"its page again", "GET", u"/billing/checkout?session="_s + QUrlQuery(QUrl(pay)).queryItemValue(u"session"_s),
         {}, 410},
        {"a link this server never gave", "GET", u"/billing/checkout/pay?session=0123"_s, {}, 404},
        {"no link at all", "GET", u"/billing/checkout/cancel"_s, {}, 404},
        {"a sync of another account's subscription", "POST", u"/v1/billing/sync"_s, R"({"subscriptionId":"sub-x"})", 404},
        {"a sync with a number", "POST", u"/v1/billing/sync"_s, R"({"subscriptionId":7})", 400},
        {"a portal link this server never gave", "GET", u"/billing/portal/cancel?session=0123"_s, {}, 404},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(call(row.method, row.path, row.body).status, row.status);
    }

    // A link given to another account is foreign to this one.
    const BillingAnswer other = checkoutPage();
    server.state().accounts.front().id = u"someone-else"_s;
    EXPECT_EQ(call("GET", other.link(u"pay"_s)).status, 404);
}

TEST_F(BillingRoutesTest, ThePortalCancelsThePlanAtThePeriodEndAndLinksBack)
{
    call("GET", checkoutPage().link(u"pay"_s));
    const BillingAnswer portal = call("POST", u"/v1/billing/portal"_s, R"({"returnTo":"app"})");
    const BillingAnswer page = call("GET", portal.json()[u"url"_s].toString());
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains(">Cancel plan<"));
    EXPECT_EQ(page.link(u"return"_s), u"ondrila://billing"_s);

    const BillingAnswer cancelled = call("GET", page.link(u"cancel-plan"_s));
    EXPECT_EQ(cancelled.status, 303);
    EXPECT_EQ(cancelled.location, u"ondrila://billing"_s);
    const QJsonObject subscription = me()[u"subscription"_s].toObject();
    EXPECT_EQ(subscription[u"status"_s], u"canceling"_s);
    EXPECT_EQ(subscription[u"cancelAtPeriodEnd"_s], true);
    EXPECT_EQ(me()[u"plan"_s], u"pro"_s);
    EXPECT_FALSE(call("GET", portal.json()[u"url"_s].toString()).body.contains(">Cancel plan<"));
}

} // namespace
} // namespace ondrila
