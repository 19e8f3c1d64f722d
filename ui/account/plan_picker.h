#pragma once

#include "core/api/plan_catalog.h"
#include "core/billing/account_snapshot.h"
#include "ui/account/offer_countdown.h"
#include "ui/design/change_fade.h"

#include <QLocale>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace ondrila {

class PlanCard;

// The choice of a paid plan: the monthly or yearly switch, a card per paid plan with its price,
// the week's offer and its button, what every plan includes, and the fine print. It reports the
// chosen plan and period and does nothing else.
class PlanPicker : public QWidget {
    Q_OBJECT

public:
    struct Data {
        PlanCatalog catalog;
        std::optional<CurrentPaidPlan> current; // none without a paid plan
        std::optional<PaidPlan> busy; // the plan whose request runs
    };
    struct Callbacks {
        std::function<void(PaidPlan, BillingInterval)> onChoose;
    };

    // What a card's price block reads.
    struct PriceTexts {
        QString price {}; // per month, in the period shown
        std::optional<QString> struckPrice {}; // the monthly price, struck, while the offer shows
        std::optional<QString> struckTotal {}; // twelve monthly prices, struck, before the note
        QString note {}; // "$76.80 billed yearly"; a single space on Monthly
        std::optional<QString> saving {}; // "Save 20%"

        friend bool operator==(const PriceTexts&, const PriceTexts&) = default;
    };

    static constexpr int spacing = 24;
    static constexpr int cardSpacing = 16;
    // The cards change period with this spring, their prices rolling to their new digits; at once
    // under Reduce Motion.
    static constexpr Spring intervalSpring {0.5, 0.85};

    // The largest yearly saving of the catalogue's plans in percent; 0 without plans.
    static qint64 bestYearlySaving(const PlanCatalog& catalog);
    // "Yearly", or "Yearly, up to 20% OFF" when some plan saves 1% or more.
    static QString yearlySegmentTitle(const PlanCatalog& catalog);
    // On Yearly, for a plan that saves something.
    static bool showsOffer(const BillingPlan& plan, BillingInterval interval);
    // The plan and period the account pays for.
    static bool isCurrent(const BillingPlan& plan, const std::optional<CurrentPaidPlan>& current,
                          BillingInterval interval);
    // "Current plan"; "Subscribe" without a paid plan; "Switch to yearly" / "Switch to monthly"
    // on the plan paid for; "Switch to <name>" down to Hobby; "Upgrade to Pro".
    static QString actionTitle(const BillingPlan& plan, bool isCurrent, const std::optional<CurrentPaidPlan>& current,
                               BillingInterval interval);
    // With a paid plan: "Upgrades start right away and credit the time you've already paid for.
    // Downgrades start at your next renewal."; else "Billed yearly until you cancel. Prices in USD.
    // Or stay on Free with 2,000 words a week."
    static QString finePrint(const PlanCatalog& catalog, const std::optional<CurrentPaidPlan>& current,
                             BillingInterval interval, const QLocale& locale);
    // None for a plan without prices.
    static std::optional<PriceTexts> priceTexts(const BillingPlan& plan, BillingInterval interval,
                                                const QString& currency, const QLocale& locale);

    // The countdown reads `clock`.
    PlanPicker(Data data, Callbacks callbacks, OfferCountdown::Clock clock = &QDateTime::currentDateTimeUtc,
               QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // Keeps the period selected.
    void setData(Data data);

    BillingInterval interval() const { return m_interval; }
    // As the switch does.
    void setInterval(BillingInterval interval);
    // The change of the cards to another period.
    ChangeFade& intervalChange() { return *m_intervalChange; }

    QAbstractButton* segment(BillingInterval interval) const;
    const std::vector<PlanCard*>& cards() const { return m_cards; }
    // None when the catalogue includes nothing.
    QWidget* includes() const { return m_includes; }
    QLabel* finePrintLabel() const { return m_finePrint; }

private:
    void rebuild();
    void rebuildCards();
    void applyInterval();

    Data m_data;
    Callbacks m_callbacks;
    OfferCountdown::Clock m_clock;
    BillingInterval m_interval;
    QWidget* m_switch;
    QAbstractButton* m_monthly;
    QAbstractButton* m_yearly;
    QWidget* m_cardRow;
    std::vector<PlanCard*> m_cards;
    QWidget* m_includes = nullptr;
    QLabel* m_finePrint;
    std::unique_ptr<ChangeFade> m_intervalChange;
};

} // namespace ondrila
