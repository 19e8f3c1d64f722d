#pragma once

#include "core/api/billing_requests.h"
#include "core/api/plan_catalog.h"

#include <QCoro/QCoroTask>

#include <stop_token>

namespace ondrila {

// The billing operations of the account server. Every operation fails only with APIError.
class BillingAPI {
public:
    virtual ~BillingAPI() = default;

    virtual QCoro::Task<PlanCatalog> plans(std::stop_token stop = {}) = 0;
    // The checkout page to open in the browser.
    virtual QCoro::Task<BillingURLResponse> checkout(CheckoutRequest request,
                                                     std::stop_token stop = {}) = 0;
    virtual QCoro::Task<ChangePlanResponse> changePlan(ChangePlanRequest request,
                                                       std::stop_token stop = {}) = 0;
    // The billing portal page to open in the browser.
    virtual QCoro::Task<BillingURLResponse> portal(PortalRequest request,
                                                   std::stop_token stop = {}) = 0;
    virtual QCoro::Task<void> syncBilling(SyncBillingRequest request, std::stop_token stop = {}) = 0;
};

} // namespace ondrila
