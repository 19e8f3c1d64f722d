#include "core/api/plan_catalog.h"

#include "core/api/json_encoding.h"
#include "core/api/resource_json.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace ondrila {

FreePlan FreePlan::fromJson(const JsonReader& reader)
{
    return {
        .name = reader.requiredString(QStringLiteral("name")),
        .tagline = reader.requiredString(QStringLiteral("tagline")),
        .weeklyWords = reader.requiredInteger(QStringLiteral("weeklyWords")),
        .highlights = reader.requiredStringArray(QStringLiteral("highlights")),
    };
}

QJsonObject FreePlan::toJson() const
{
    return {
        {QStringLiteral("name"), name},
        {QStringLiteral("tagline"), tagline},
        {QStringLiteral("weeklyWords"), weeklyWords},
        {QStringLiteral("highlights"), QJsonArray::fromStringList(highlights)},
    };
}

BillingPlan::Prices BillingPlan::Prices::fromJson(const JsonReader& reader)
{
    return {
        .month = reader.requiredInteger(QStringLiteral("month")),
        .year = reader.requiredInteger(QStringLiteral("year")),
    };
}

QJsonObject BillingPlan::Prices::toJson() const
{
    return {{QStringLiteral("month"), month}, {QStringLiteral("year"), year}};
}

std::optional<qint64> BillingPlan::price(BillingInterval interval) const
{
    if (!prices)
        return std::nullopt;
    return interval == BillingInterval::year ? prices->year : prices->month;
}

qint64 BillingPlan::yearlySavingsPercent() const
{
    if (!prices || prices->month < 1)
        return 0;
    const double twelveMonths = 12.0 * static_cast<double>(prices->month);
    const double percent = std::round((1.0 - static_cast<double>(prices->year) / twelveMonths) * 100.0);
    // Above 100 only for a negative yearly price; clamped so that no price can overflow.
    return static_cast<qint64>(std::clamp(percent, 0.0, 100.0));
}

BillingPlan BillingPlan::fromJson(const JsonReader& reader)
{
    std::optional<Prices> prices;
    if (const auto object = reader.optionalObject(QStringLiteral("prices")))
        prices = Prices::fromJson(*object);
    return {
        .id = requiredEnum<PaidPlan>(reader, QStringLiteral("id")),
        .name = reader.requiredString(QStringLiteral("name")),
        .tagline = reader.requiredString(QStringLiteral("tagline")),
        .prices = prices,
        .weeklyWords = reader.optionalInteger(QStringLiteral("weeklyWords")),
        .priority = reader.requiredBool(QStringLiteral("priority")),
        .highlights = reader.requiredStringArray(QStringLiteral("highlights")),
        .recommended = reader.requiredBool(QStringLiteral("recommended")),
    };
}

QJsonObject BillingPlan::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), rawValue(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("tagline"), tagline},
        {QStringLiteral("priority"), priority},
        {QStringLiteral("highlights"), QJsonArray::fromStringList(highlights)},
        {QStringLiteral("recommended"), recommended},
    };
    if (prices)
        object.insert(QStringLiteral("prices"), prices->toJson());
    insertIfSet(object, QStringLiteral("weeklyWords"), weeklyWords);
    return object;
}

std::optional<BillingPlan> PlanCatalog::plan(PaidPlan id) const
{
    const auto found = std::find_if(plans.begin(), plans.end(),
                                    [id](const BillingPlan& plan) { return plan.id == id; });
    if (found == plans.end())
        return std::nullopt;
    return *found;
}

PlanCatalog PlanCatalog::fromJson(const JsonReader& reader)
{
    return {
        .currency = reader.optionalString(QStringLiteral("currency")).value_or(QStringLiteral("USD")),
        .free = FreePlan::fromJson(reader.requiredObject(QStringLiteral("free"))),
        .plans = reader.lossyArray(QStringLiteral("plans"), &BillingPlan::fromJson),
        .includes = reader.optionalStringArray(QStringLiteral("includes")).value_or(QStringList()),
    };
}

QJsonObject PlanCatalog::toJson() const
{
    QJsonArray array;
    for (const BillingPlan& plan : plans)
        array.append(plan.toJson());
    return {
        {QStringLiteral("currency"), currency},
        {QStringLiteral("free"), free.toJson()},
        {QStringLiteral("plans"), array},
        {QStringLiteral("includes"), QJsonArray::fromStringList(includes)},
    };
}

PlanCatalog PlanCatalog::fallback()
{
    static const PlanCatalog catalogue =
        decodeResource(QStringLiteral(":/plans-fallback.json"), &PlanCatalog::fromJson)
            .value_or(builtIn());
    return catalogue;
}

PlanCatalog PlanCatalog::builtIn()
{
    return {
        .currency = QStringLiteral("USD"),
        .free = {.name = QStringLiteral("Free"), .tagline = {}, .weeklyWords = 0, .highlights = {}},
        .plans = {},
        .includes = {},
    };
}

} // namespace ondrila
