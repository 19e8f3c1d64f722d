#include "devserver/billing_routes.h"

#include "devserver/dev_server.h"
#include "devserver/v1_route.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

#include <variant>

namespace ondrila {
namespace {

using Method = QHttpServerRequest::Method;
using StatusCode = QHttpServerResponder::StatusCode;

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

QHttpServerResponse htmlPage(const QString& title, const QString& text, const QStringList& links = {},
                             StatusCode status = StatusCode::Ok)
{
    const QString html = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                        "</head><body><h1>%1</h1><p>%2</p>%3</body></html>")
                             .arg(title.toHtmlEscaped(), text.toHtmlEscaped(), links.join(QString()));
    return QHttpServerResponse("text/html; charset=utf-8", html.toUtf8(), status);
}

// A link of a page: the id names it for the test browser, the text for people.
QString link(const QString& id, const QString& href, const QString& text)
{
    return QStringLiteral("<p><a id=\"%1\" href=\"%2\">%3</a></p>").arg(id, href.toHtmlEscaped(), text.toHtmlEscaped());
}

// Sends the browser on, as a site sends it back to the program's own scheme.
QHttpServerResponse seeOther(const QString& location)
{
    QHttpServerResponse response(StatusCode::SeeOther);
    response.setHeader("Location", location.toUtf8());
    return response;
}

QString programUrl(const DevBilling& billing, const QUrlQuery& query = {})
{
    QUrl url;
    url.setScheme(billing.urlScheme);
    url.setHost(QStringLiteral("billing"));
    if (!query.isEmpty())
        url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString planOf(const QJsonObject& subscription)
{
    return subscription.value(QStringLiteral("plan")).toString();
}

void subscribe(DevState& state, const QString& plan, const QString& interval)
{
    state.accounts.front().planId = plan;
    state.userData.subscription = subscription(plan, interval);
}

QHttpServerResponse checkout(DevState& state, const QHttpServerRequest& request)
{
    const std::optional<QJsonObject> body = jsonBody(request);
    const QString plan = body.value_or(QJsonObject()).value(QStringLiteral("plan")).toString();
    const QString interval = body.value_or(QJsonObject()).value(QStringLiteral("interval")).toString();
    const QString returnTo = body.value_or(QJsonObject()).value(QStringLiteral("returnTo")).toString();
    if (!isPaidPlan(plan) || !isInterval(interval) || !isReturn(returnTo))
        return errorResponse(400);
    const QString token = DevBilling::newToken();
    state.billing.checkouts.insert(token, {state.accounts.front().id, plan, interval});
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("session"), token);
    return jsonResponse({{QStringLiteral("url"), pageUrl(request, QStringLiteral("/billing/checkout"), query).toString()}});
}

// The checkout a page's link names, when it is one of this server's for the signed-in account
// and unused; else the refusal page.
std::variant<DevBilling::Checkout*, QHttpServerResponse> openCheckout(DevState& state, const QHttpServerRequest& request)
{
    const auto found = state.billing.checkouts.find(request.query().queryItemValue(QStringLiteral("session")));
    if (found == state.billing.checkouts.end() || found->accountId != state.accounts.front().id)
        return htmlPage(QStringLiteral("Checkout"), QStringLiteral("This checkout link is not valid."), {},
                        StatusCode::NotFound);
    if (found->used)
        return htmlPage(QStringLiteral("Checkout"), QStringLiteral("This checkout link was already used."), {},
                        StatusCode::Gone);
    return &*found;
}

QHttpServerResponse checkoutPage(DevState& state, const QHttpServerRequest& request)
{
    auto opened = openCheckout(state, request);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&opened))
        return std::move(*refusal);
    const DevBilling::Checkout& checkout = *std::get<DevBilling::Checkout*>(opened);
    const QString session = QStringLiteral("?session=") + request.query().queryItemValue(QStringLiteral("session"));
    return htmlPage(QStringLiteral("Checkout"),
                    QStringLiteral("The %1 plan, billed every %2.").arg(checkout.plan, checkout.interval),
                    {link(QStringLiteral("pay"), QStringLiteral("/billing/checkout/pay") + session, QStringLiteral("Pay")),
                     link(QStringLiteral("cancel"), QStringLiteral("/billing/checkout/cancel") + session,
                          QStringLiteral("Cancel"))});
}

QHttpServerResponse pay(DevState& state, const QHttpServerRequest& request)
{
    auto opened = openCheckout(state, request);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&opened))
        return std::move(*refusal);
    DevBilling::Checkout& checkout = *std::get<DevBilling::Checkout*>(opened);
    checkout.used = true;
    const DevBilling::Purchase purchase {state.userData.newId(QStringLiteral("sub")), checkout.plan, checkout.interval};
    if (state.billing.purchasesNeedSync) {
        state.billing.pending = purchase;
    } else {
        state.billing.subscriptionId = purchase.subscriptionId;
        subscribe(state, purchase.plan, purchase.interval);
    }
    QUrlQuery query;
    query.setQueryItems({{QStringLiteral("subscription_id"), purchase.subscriptionId},
                         {QStringLiteral("status"), QStringLiteral("complete")}});
    return seeOther(programUrl(state.billing, query));
}

QHttpServerResponse cancelCheckout(DevState& state, const QHttpServerRequest& request)
{
    auto opened = openCheckout(state, request);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&opened))
        return std::move(*refusal);
    std::get<DevBilling::Checkout*>(opened)->used = true;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("status"), QStringLiteral("cancelled"));
    return seeOther(programUrl(state.billing, query));
}

// Brings the server's record up to date: a waiting purchase named by its id shows from now on.
// An id that is not the account's is unknown.
QHttpServerResponse sync(DevState& state, const QHttpServerRequest& request)
{
    const QJsonValue id = jsonBody(request).value_or(QJsonObject()).value(QStringLiteral("subscriptionId"));
    if (id.isUndefined() || id.isNull())
        return noContent();
    if (!id.isString())
        return errorResponse(400);
    DevBilling& billing = state.billing;
    if (billing.pending && billing.pending->subscriptionId == id.toString()) {
        billing.subscriptionId = billing.pending->subscriptionId;
        subscribe(state, billing.pending->plan, billing.pending->interval);
        billing.pending.reset();
        return noContent();
    }
    return billing.subscriptionId == id.toString() ? noContent() : errorResponse(404);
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
    if (!atRenewal)
        subscribe(state, plan, interval);
    return jsonResponse({{QStringLiteral("effective"), atRenewal ? QStringLiteral("renewal") : QStringLiteral("now")}});
}

QHttpServerResponse portal(DevState& state, const QHttpServerRequest& request)
{
    const QString returnTo = jsonBody(request).value_or(QJsonObject()).value(QStringLiteral("returnTo")).toString();
    if (!isReturn(returnTo))
        return errorResponse(400);
    const QString token = DevBilling::newToken();
    state.billing.portals.insert(token, state.accounts.front().id);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("session"), token);
    return jsonResponse({{QStringLiteral("url"), pageUrl(request, QStringLiteral("/billing/portal"), query).toString()}});
}

bool isPortalOfAccount(const DevState& state, const QHttpServerRequest& request)
{
    return state.billing.portals.value(request.query().queryItemValue(QStringLiteral("session")))
        == state.accounts.front().id;
}

QHttpServerResponse portalPage(DevState& state, const QHttpServerRequest& request)
{
    if (!isPortalOfAccount(state, request))
        return htmlPage(QStringLiteral("Billing"), QStringLiteral("This billing link is not valid."), {},
                        StatusCode::NotFound);
    const std::optional<QJsonObject>& current = state.userData.subscription;
    QStringList links;
    if (current && current->value(QStringLiteral("status")).toString() == u"active") {
        const QString session = QStringLiteral("?session=") + request.query().queryItemValue(QStringLiteral("session"));
        links.append(link(QStringLiteral("cancel-plan"), QStringLiteral("/billing/portal/cancel") + session,
                          QStringLiteral("Cancel plan")));
    }
    links.append(link(QStringLiteral("return"), programUrl(state.billing), QStringLiteral("Return to Ondrila")));
    const QString text = current ? QStringLiteral("Plan: %1, billed every %2, %3.")
                                       .arg(planOf(*current), current->value(QStringLiteral("interval")).toString(),
                                            current->value(QStringLiteral("status")).toString())
                                 : QStringLiteral("You have no subscription.");
    return htmlPage(QStringLiteral("Billing"), text, links);
}

// "Cancel plan": the plan runs on to the end of the period, then ends.
QHttpServerResponse cancelPlan(DevState& state, const QHttpServerRequest& request)
{
    if (!isPortalOfAccount(state, request))
        return htmlPage(QStringLiteral("Billing"), QStringLiteral("This billing link is not valid."), {},
                        StatusCode::NotFound);
    std::optional<QJsonObject>& current = state.userData.subscription;
    if (!current)
        return htmlPage(QStringLiteral("Billing"), QStringLiteral("You have no subscription."), {},
                        StatusCode::BadRequest);
    current->insert(QStringLiteral("status"), QStringLiteral("canceling"));
    current->insert(QStringLiteral("cancelAtPeriodEnd"), true);
    return seeOther(programUrl(state.billing));
}

} // namespace

void addBillingRoutes(DevServer& server, QHttpServer& http)
{
    DevState& state = server.state();
    addV1Route(server, http, QStringLiteral("/v1/billing/plans"), Method::Get, [&state](const QHttpServerRequest&) {
        return jsonResponse(state.userData.planCatalog);
    });
    const auto withState = [&state](QHttpServerResponse (*handler)(DevState&, const QHttpServerRequest&)) {
        return [&state, handler](const QHttpServerRequest& request) { return handler(state, request); };
    };
    addV1Route(server, http, QStringLiteral("/v1/billing/checkout"), Method::Post, withState(&checkout));
    addV1Route(server, http, QStringLiteral("/v1/billing/change"), Method::Post, withState(&changePlan));
    addV1Route(server, http, QStringLiteral("/v1/billing/portal"), Method::Post, withState(&portal));
    addV1Route(server, http, QStringLiteral("/v1/billing/sync"), Method::Post, withState(&sync));

    http.route(QStringLiteral("/billing/checkout"), Method::Get, withState(&checkoutPage));
    http.route(QStringLiteral("/billing/checkout/pay"), Method::Get, withState(&pay));
    http.route(QStringLiteral("/billing/checkout/cancel"), Method::Get, withState(&cancelCheckout));
    http.route(QStringLiteral("/billing/portal"), Method::Get, withState(&portalPage));
    http.route(QStringLiteral("/billing/portal/cancel"), Method::Get, withState(&cancelPlan));
}

} // namespace ondrila
