#pragma once

#include "core/api/browser_url.h"
#include "core/api/json_decoding.h"
#include "core/api/plan.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ondrila {

// Where a checkout or billing-portal page sends the user when it is done.
enum class BillingReturn { app, web };

// When a change of plan takes effect.
enum class PlanChangeEffect { now, renewal };

template<>
struct WireEnum<BillingReturn> {
    static constexpr std::array cases{std::pair{BillingReturn::app, QStringView(u"app")},
                                      std::pair{BillingReturn::web, QStringView(u"web")}};
};

template<>
struct WireEnum<PlanChangeEffect> {
    static constexpr std::array cases{std::pair{PlanChangeEffect::now, QStringView(u"now")},
                                      std::pair{PlanChangeEffect::renewal, QStringView(u"renewal")}};
};

struct CheckoutRequest {
    PaidPlan plan = PaidPlan::hobby;
    BillingInterval interval = BillingInterval::month;
    BillingReturn returnTo = BillingReturn::app;

    static CheckoutRequest fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const CheckoutRequest&, const CheckoutRequest&) = default;
};

struct ChangePlanRequest {
    PaidPlan plan = PaidPlan::hobby;
    BillingInterval interval = BillingInterval::month;

    static ChangePlanRequest fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const ChangePlanRequest&, const ChangePlanRequest&) = default;
};

struct PortalRequest {
    BillingReturn returnTo = BillingReturn::app;

    static PortalRequest fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const PortalRequest&, const PortalRequest&) = default;
};

struct SyncBillingRequest {
    std::optional<QString> subscriptionId{}; // none: the body is {}

    static SyncBillingRequest fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const SyncBillingRequest&, const SyncBillingRequest&) = default;
};

// The page a checkout or the billing portal opens in the browser. Decoding fails for an
// address that is not absolute https (or http on this computer), so every value is safe to open.
struct BillingURLResponse {
    BrowserURL url;

    static BillingURLResponse fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const BillingURLResponse&, const BillingURLResponse&) = default;
};

struct ChangePlanResponse {
    PlanChangeEffect effective = PlanChangeEffect::now;

    static ChangePlanResponse fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const ChangePlanResponse&, const ChangePlanResponse&) = default;
};

} // namespace ondrila
