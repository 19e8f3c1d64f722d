// The billing operations of APIClient.
#include "core/api/api_client.h"

namespace ondrila {

QCoro::Task<PlanCatalog> APIClient::plans(std::stop_token stop)
{
    const HttpResponse response = co_await send(makeRequest("GET", QStringLiteral("v1/billing/plans")), stop);
    co_return decodeBody(response.body, &PlanCatalog::fromJson);
}

QCoro::Task<BillingURLResponse> APIClient::checkout(CheckoutRequest request, std::stop_token stop)
{
    const HttpResponse response =
        co_await send(makeRequest("POST", QStringLiteral("v1/billing/checkout"), {}, request.toJson()), stop);
    co_return decodeBody(response.body, &BillingURLResponse::fromJson);
}

QCoro::Task<ChangePlanResponse> APIClient::changePlan(ChangePlanRequest request, std::stop_token stop)
{
    const HttpResponse response =
        co_await send(makeRequest("POST", QStringLiteral("v1/billing/change"), {}, request.toJson()), stop);
    co_return decodeBody(response.body, &ChangePlanResponse::fromJson);
}

QCoro::Task<BillingURLResponse> APIClient::portal(PortalRequest request, std::stop_token stop)
{
    const HttpResponse response =
        co_await send(makeRequest("POST", QStringLiteral("v1/billing/portal"), {}, request.toJson()), stop);
    co_return decodeBody(response.body, &BillingURLResponse::fromJson);
}

QCoro::Task<void> APIClient::syncBilling(SyncBillingRequest request, std::stop_token stop)
{
    co_await send(makeRequest("POST", QStringLiteral("v1/billing/sync"), {}, request.toJson()), stop);
}

} // namespace ondrila
