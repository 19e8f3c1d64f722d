#pragma once

#include "core/api/billing_api.h"
#include "core/async/job.h"
#include "core/async/sleep.h"
#include "core/billing/account_snapshot.h"
#include "core/billing/plans_store.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace ondrila {

class AuthModel;

// The one owner of billing state behind the plan screens, the sidebar and the status banners:
// the plan catalogue, the plan picker's visibility, the requests in flight, the last failure and
// the last confirmation. Buys through a checkout page in the browser, changes an existing
// subscription in place, opens the billing portal, and after the browser returns (or the program
// is activated while it waits) watches the account until the change shows. Each property notifies
// only when its value changes. Main thread.
class BillingModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showsPicker READ showsPicker WRITE setShowsPicker NOTIFY showsPickerChanged)
    Q_PROPERTY(std::optional<ondrila::PaidPlan> busyPlan READ busyPlan NOTIFY busyPlanChanged)
    Q_PROPERTY(bool isOpeningPortal READ isOpeningPortal NOTIFY isOpeningPortalChanged)
    Q_PROPERTY(bool isAwaitingCheckout READ isAwaitingCheckout NOTIFY isAwaitingCheckoutChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(std::optional<QString> confirmation READ confirmation WRITE setConfirmation NOTIFY confirmationChanged)

public:
    static constexpr std::chrono::seconds pollInterval {2};
    static constexpr int pollPasses = 30;

    // `openURL` opens a page in the browser and says whether the browser's launcher started;
    // `sleep` waits between the account reloads of a poll.
    BillingModel(std::shared_ptr<BillingAPI> api, AuthModel& auth, std::function<bool(const QUrl&)> openURL,
                 SleepFunction sleep = &sleepFor, QObject* parent = nullptr);
    ~BillingModel() override;

    // Starts from the catalogue built into the program.
    PlansStore& plans() { return m_plans; }

    bool showsPicker() const { return m_showsPicker; }
    // The picker's dismissal, hiding to the tray and the sign-out set it to false.
    void setShowsPicker(bool shows);
    // The paid plan whose checkout or change request is in flight.
    std::optional<PaidPlan> busyPlan() const { return m_busyPlan; }
    bool isOpeningPortal() const { return m_isOpeningPortal; }
    // A checkout page or the portal was opened and the account may still change.
    bool isAwaitingCheckout() const { return m_isAwaitingCheckout; }
    // The last failure, until showPlans, choose or openPortal clear it.
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    // The last successful change of plan, until its reader (the status banner's "OK") clears it.
    std::optional<QString> confirmation() const { return m_confirmation; }
    void setConfirmation(const std::optional<QString>& confirmation);

    // The plan and interval of a live subscription of a paid account; none otherwise.
    std::optional<CurrentPaidPlan> currentPaidPlan() const;

    // Opens the plan picker and the main window, and reloads the catalogue.
    void showPlans();
    // Changes the subscription in place when there is one, else opens a checkout page. Returns at
    // once; a second call while one runs is not refused.
    void choose(PaidPlan plan, BillingInterval interval);
    // Opens the billing portal in the browser; ignored while a portal request runs.
    void openPortal();
    // A billing return URL: "cancelled" ends the waiting; anything else starts polling with its
    // subscription id. Brings the main window forward either way.
    void handleCallback(const QString& url);
    // Asks the server to synchronise the subscription, then reloads the account every 2 seconds,
    // 30 times at most, until it differs from the snapshot. Replaces a running poll. While a
    // checkout is awaited, the snapshot taken when its page opened and the subscription id of its
    // return are kept, so a poll restarted on activation still sees a change loaded meanwhile.
    void startPolling(std::optional<QString> subscriptionId);

    // Brings the main window forward; does nothing until the shell replaces it.
    std::function<void()> openMainWindow = [] {};

Q_SIGNALS:
    void showsPickerChanged();
    void busyPlanChanged();
    void isOpeningPortalChanged();
    void isAwaitingCheckoutChanged();
    void errorMessageChanged();
    void confirmationChanged();

private:
    // What a poll compares against, kept while a checkout or portal page is awaited.
    struct AwaitedChange {
        std::optional<AccountSnapshot> snapshot;
        std::optional<QString> subscriptionId;
    };

    static QCoro::Task<void> checkout(QPointer<BillingModel> self, PaidPlan plan, BillingInterval interval);
    static QCoro::Task<void> changePlan(QPointer<BillingModel> self, PaidPlan plan, BillingInterval interval);
    static QCoro::Task<void> requestPortal(QPointer<BillingModel> self);
    static QCoro::Task<void> poll(QPointer<BillingModel> self, std::shared_ptr<BillingAPI> api,
                                  std::optional<QString> subscriptionId, std::optional<AccountSnapshot> snapshot,
                                  SleepFunction sleep, std::stop_token stop);

    // Opens the page and, when the browser started, waits for the account to change.
    void openAwaitedPage(const QUrl& url);
    void beginAwaiting();
    void endAwaiting();
    // A poll saw the account change.
    void accountChanged(const MeResponse& me, bool subscriptionNamed);
    // A cancellation is silent; anything else is logged and shown.
    void report(std::exception_ptr error);

    void setBusyPlan(std::optional<PaidPlan> plan);
    void setIsOpeningPortal(bool opening);
    void setIsAwaitingCheckout(bool awaiting);
    void setErrorMessage(const std::optional<QString>& message);

    const std::shared_ptr<BillingAPI> m_api;
    AuthModel& m_auth;
    const std::function<bool(const QUrl&)> m_openURL;
    const SleepFunction m_sleep;
    PlansStore m_plans;
    bool m_showsPicker = false;
    std::optional<PaidPlan> m_busyPlan;
    bool m_isOpeningPortal = false;
    bool m_isAwaitingCheckout = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_confirmation;
    std::optional<AwaitedChange> m_awaited; // set exactly while m_isAwaitingCheckout
    Job<> m_polling;
};

} // namespace ondrila
