#pragma once

#include "core/api/json_decoding.h"
#include "core/api/plan.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ondrila {

// The card of the free plan.
struct FreePlan {
    QString name{};
    QString tagline{};
    qint64 weeklyWords = 0;
    QStringList highlights{};

    static FreePlan fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const FreePlan&, const FreePlan&) = default;
};

// One paid plan. Money is in cents of the catalogue's currency.
struct BillingPlan {
    struct Prices {
        qint64 month = 0; // one month on monthly billing
        qint64 year = 0;  // one year on yearly billing

        static Prices fromJson(const JsonReader& reader);
        QJsonObject toJson() const;

        friend bool operator==(const Prices&, const Prices&) = default;
    };

    PaidPlan id = PaidPlan::hobby;
    QString name{};
    QString tagline{};
    std::optional<Prices> prices{};
    std::optional<qint64> weeklyWords{}; // none: no weekly figure
    bool priority = false;
    QStringList highlights{};
    bool recommended = false; // the picker emphasises its card

    std::optional<qint64> price(BillingInterval interval) const;
    // What yearly billing saves against twelve months, in whole percent from 0 to 100
    // (halves round away from zero); 0 without prices or with a monthly price below 1.
    qint64 yearlySavingsPercent() const;

    static BillingPlan fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const BillingPlan&, const BillingPlan&) = default;
};

// The plans on offer; also the form of the "plans-fallback" resource.
struct PlanCatalog {
    QString currency = QStringLiteral("USD"); // ISO 4217 code of every price
    FreePlan free{};
    QList<BillingPlan> plans{}; // in server order; plans that do not decode are left out
    QStringList includes{};     // what every plan includes

    // The first plan with that id.
    std::optional<BillingPlan> plan(PaidPlan id) const;

    static PlanCatalog fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    // The catalogue shipped with the program (":/plans-fallback.json"), or builtIn() when that
    // is missing or does not decode. Read once per process.
    static PlanCatalog fallback();
    // "USD", a free plan named "Free" with nothing else, no paid plans.
    static PlanCatalog builtIn();

    friend bool operator==(const PlanCatalog&, const PlanCatalog&) = default;
};

} // namespace ondrila
