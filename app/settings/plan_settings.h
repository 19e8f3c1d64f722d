#pragma once

#include "core/api/me_response.h"

#include <QLocale>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace ondrila {

class AppEnvironment;
class AuthModel;
class BillingModel;
class OndrilaButton;
class PlanBadge;
class ProgressSpinner;
class SettingsRow;
class SettingsSection;

// The Plan & billing page: the account's plan with its subscription in one sentence, the week's
// words against the limit, the way to the plan picker, and the billing portal in the browser. It
// only shows the account and billing models and forwards to the billing model; it loads nothing.
class PlanSettings : public QWidget {
    Q_OBJECT

public:
    // What the page shows; it is built again only when this changes.
    struct Data {
        bool signedIn = false;
        std::optional<MeResponse> me; // absent until loaded
        std::optional<qint64> freeWeeklyWords; // of the plan catalogue
        std::optional<qint64> hobbyWeeklyWords;
        bool isOpeningPortal = false;
        std::optional<QString> billingError;

        static Data of(const AuthModel& auth, BillingModel& billing);
        friend bool operator==(const Data&, const Data&) = default;
    };

    static constexpr int loadingPadding = 16;
    static constexpr int loadingSpacing = 8;
    static constexpr int openSpacing = 4;

    explicit PlanSettings(AppEnvironment& environment, QWidget* parent = nullptr);
    // Numbers, dates and weekdays in `locale`.
    PlanSettings(AuthModel& auth, BillingModel& billing, const QLocale& locale = QLocale(), QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    const std::vector<SettingsSection*>& sections() const { return m_sections; }

    // Of the plan state; null in the others.
    PlanBadge* badge() const { return m_badge; }
    SettingsRow* currentPlanRow() const { return m_currentPlan; }
    // "1,234 of 2,000"; null without a weekly limit.
    QLabel* wordCount() const { return m_wordCount; }
    // "See Plans" or "Change Plan".
    OndrilaButton* plansButton() const { return m_plans; }
    // "Open" of "Manage billing"; null without a subscription.
    OndrilaButton* openButton() const { return m_open; }
    // Turns while the portal is asked for.
    ProgressSpinner* portalSpinner() const { return m_portalSpinner; }

private:
    void follow();
    void build();
    void buildPlan(const MeResponse& me);
    QWidget* loadingRow() const;
    QWidget* openControl();

    AuthModel& m_auth;
    BillingModel& m_billing;
    const QLocale m_locale;
    Data m_data;
    QVBoxLayout* m_column;
    std::vector<SettingsSection*> m_sections;
    PlanBadge* m_badge = nullptr;
    SettingsRow* m_currentPlan = nullptr;
    QLabel* m_wordCount = nullptr;
    OndrilaButton* m_plans = nullptr;
    OndrilaButton* m_open = nullptr;
    ProgressSpinner* m_portalSpinner = nullptr;
};

} // namespace ondrila
