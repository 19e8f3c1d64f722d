#include "core/api/billing_requests.h"

#include "core/api/json_encoding.h"

namespace ondrila {

CheckoutRequest CheckoutRequest::fromJson(const JsonReader& reader)
{
    return {
        .plan = requiredEnum<PaidPlan>(reader, QStringLiteral("plan")),
        .interval = requiredEnum<BillingInterval>(reader, QStringLiteral("interval")),
        .returnTo = requiredEnum<BillingReturn>(reader, QStringLiteral("returnTo")),
    };
}

QJsonObject CheckoutRequest::toJson() const
{
    return {
        {QStringLiteral("plan"), rawValue(plan)},
        {QStringLiteral("interval"), rawValue(interval)},
        {QStringLiteral("returnTo"), rawValue(returnTo)},
    };
}

ChangePlanRequest ChangePlanRequest::fromJson(const JsonReader& reader)
{
    return {
        .plan = requiredEnum<PaidPlan>(reader, QStringLiteral("plan")),
        .interval = requiredEnum<BillingInterval>(reader, QStringLiteral("interval")),
    };
}

QJsonObject ChangePlanRequest::toJson() const
{
    return {{QStringLiteral("plan"), rawValue(plan)}, {QStringLiteral("interval"), rawValue(interval)}};
}

PortalRequest PortalRequest::fromJson(const JsonReader& reader)
{
    return {.returnTo = requiredEnum<BillingReturn>(reader, QStringLiteral("returnTo"))};
}

QJsonObject PortalRequest::toJson() const
{
    return {{QStringLiteral("returnTo"), rawValue(returnTo)}};
}

SyncBillingRequest SyncBillingRequest::fromJson(const JsonReader& reader)
{
    return {.subscriptionId = reader.optionalString(QStringLiteral("subscriptionId"))};
}

QJsonObject SyncBillingRequest::toJson() const
{
    QJsonObject object;
    insertIfSet(object, QStringLiteral("subscriptionId"), subscriptionId);
    return object;
}

BillingURLResponse BillingURLResponse::fromJson(const JsonReader& reader)
{
    const std::optional<BrowserURL> url = BrowserURL::check(reader.requiredString(QStringLiteral("url")));
    if (!url)
        throw JsonDecodingError(reader.path(QStringLiteral("url")),
                                QStringLiteral("not an https address"));
    return {.url = *url};
}

QJsonObject BillingURLResponse::toJson() const
{
    return {{QStringLiteral("url"), url.url().toString(QUrl::FullyEncoded)}};
}

ChangePlanResponse ChangePlanResponse::fromJson(const JsonReader& reader)
{
    return {.effective = requiredEnum<PlanChangeEffect>(reader, QStringLiteral("effective"))};
}

QJsonObject ChangePlanResponse::toJson() const
{
    return {{QStringLiteral("effective"), rawValue(effective)}};
}

} // namespace ondrila
