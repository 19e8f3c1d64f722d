#include "devserver/billing_routes.h"

#include "devserver/dev_server.h"
#include "devserver/v1_route.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

namespace ondrila {
namespace {

using Method = QHttpServerRequest::Method;

bool isPaidPlan(const QString& plan)
{
    return plan == u"hobby" || plan == u"pro";
}

bool isInterval(const QString& interval)
{
    return interval == u"month" || interval == u"year";
}

bool isReturn(const QString& returnTo)
{
    return returnTo == u"app" || returnTo == u"web";
}

// An address of this server's own pages, on the host the client reached it by.
QUrl pageUrl(const QHttpServerRequest& request, const QString& path, const QUrlQuery& query)
{
    QUrl url(QStringLiteral("http://%1%2").arg(QString::fromLatin1(request.value("Host")), path));
    url.setQuery(query);
    return url;
}

QJsonObject subscription(const QString& plan, const QString& interval)
{
    const QDateTime periodEnd =
        QDateTime::currentDateTimeUtc().addMonths(interval == u"year" ? 12 : 1);
    return {{QStringLiteral("plan"), plan},
            {QStringLiteral("interval"), interval},
            {QStringLiteral("status"), QStringLiteral("active")},
            {QStringLiteral("currentPeriodEnd"), periodEnd.toString(Qt::ISODate)},
            {QStringLiteral("cancelAtPeriodEnd"), false}};
}

QHttpServerResponse htmlPage(const QString& title, const QString& text)
{
    const QString html = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                        "</head><body><h1>%1</h1><p>%2</p></body></html>")
                             .arg(title.toHtmlEscaped(), text.toHtmlEscaped());
    return QHttpServerResponse("text/html; charset=utf-8", html.toUtf8());
}

QHttpServerResponse checkout(const QHttpServerRequest& request)
{
    const std::optional<QJsonObject> body = jsonBody(request);
    const QString plan = body.value_or(QJsonObject()).value(QStringLiteral("plan")).toString();
    const QString interval = body.value_or(QJsonObject()).value(QStringLiteral("interval")).toString();
    const QString returnTo = body.value_or(QJsonObject()).value(QStringLiteral("returnTo")).toString();
    if (!isPaidPlan(plan) || !isInterval(interval) || !isReturn(returnTo))
        return errorResponse(400);
    QUrlQuery query;
    query.setQueryItems({{QStringLiteral("plan"), plan}, {QStringLiteral("interval"), interval}});
    return jsonResponse({{QStringLiteral("url"), pageUrl(request, QStringLiteral("/billing/checkout"), query).toString()}});
}

QHttpServerResponse changePlan(DevState& state, const QHttpServerRequest& request)
{
    const std::optional<QJsonObject> body = jsonBody(request);
    const QString plan = body.value_or(QJsonObject()).value(QStringLiteral("plan")).toString();
    const QString interval = body.value_or(QJsonObject()).value(QStringLiteral("interval")).toString();
    if (!isPaidPlan(plan) || !isInterval(interval) || !state.userData.subscription)
        return errorResponse(400);
    // A move down to hobby waits for the renewal; everything else takes effect at once.
    const bool atRenewal = plan == u"hobby" && state.accounts.front().planId == u"pro";
    if (!atRenewal) {
        state.accounts.front().planId = plan;
        state.userData.subscription = subscription(plan, interval);
    }
    return jsonResponse({{QStringLiteral("effective"), atRenewal ? QStringLiteral("renewal") : QStringLiteral("now")}});
}

} // namespace

void addBillingRoutes(DevServer& server, QHttpServer& http)
{
    DevState& state = server.state();
    addV1Route(server, http, QStringLiteral("/v1/billing/plans"), Method::Get, [&state](const QHttpServerRequest&) {
        return jsonResponse(state.userData.planCatalog);
    });
    addV1Route(server, http, QStringLiteral("/v1/billing/checkout"), Method::Post, &checkout);
    addV1Route(server, http, QStringLiteral("/v1/billing/change"), Method::Post,
               [&state](const QHttpServerRequest& request) { return changePlan(state, request); });
    addV1Route(server, http, QStringLiteral("/v1/billing/portal"), Method::Post, [](const QHttpServerRequest& request) {
        const QString returnTo = jsonBody(request).value_or(QJsonObject()).value(QStringLiteral("returnTo")).toString();
        if (!isReturn(returnTo))
            return errorResponse(400);
        return jsonResponse({{QStringLiteral("url"), pageUrl(request, QStringLiteral("/billing/portal"), {}).toString()}});
    });
    addV1Route(server, http, QStringLiteral("/v1/billing/sync"), Method::Post, [](const QHttpServerRequest& request) {
        const QJsonValue id = jsonBody(request).value_or(QJsonObject()).value(QStringLiteral("subscriptionId"));
        return id.isUndefined() || id.isNull() || id.isString() ? noContent() : errorResponse(400);
    });

    http.route(QStringLiteral("/billing/checkout"), Method::Get, [&state](const QHttpServerRequest& request) {
        const QString plan = request.query().queryItemValue(QStringLiteral("plan"));
        const QString interval = request.query().queryItemValue(QStringLiteral("interval"));
        if (!isPaidPlan(plan) || !isInterval(interval))
            return htmlPage(QStringLiteral("Checkout"), QStringLiteral("This checkout link is not valid."));
        state.accounts.front().planId = plan;
        state.userData.subscription = subscription(plan, interval);
        return htmlPage(QStringLiteral("Checkout"),
                        QStringLiteral("Your %1 plan is active, billed every %2. You can go back to Ondrila.")
                            .arg(plan, interval));
    });
    http.route(QStringLiteral("/billing/portal"), Method::Get, [&state] {
        const QString text = state.userData.subscription
                                 ? QStringLiteral("Plan: %1, billed every %2.")
                                       .arg(state.accounts.front().planId,
                                            state.userData.subscription->value(QStringLiteral("interval")).toString())
                                 : QStringLiteral("You have no subscription.");
        return htmlPage(QStringLiteral("Billing"), text);
    });
}

} // namespace ondrila
