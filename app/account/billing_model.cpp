#include "app/account/billing_model.h"

#include "app/account/billing_texts.h"
#include "core/api/api_error.h"
#include "core/auth/auth_model.h"
#include "core/billing/billing_callback.h"
#include "core/logging/log_categories.h"

namespace ondrila {

namespace {

// A request's answer or what it threw.
template<typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr failure;
};

template<typename T>
QCoro::Task<Outcome<T>> outcomeOf(QCoro::Task<T> request)
{
    try {
        T value = co_await std::move(request);
        co_return Outcome<T> {std::move(value), nullptr};
    } catch (...) {
        co_return Outcome<T> {std::nullopt, std::current_exception()};
    }
}

} // namespace

BillingModel::BillingModel(std::shared_ptr<BillingAPI> api, AuthModel& auth, std::function<bool(const QUrl&)> openURL,
                           SleepFunction sleep, QObject* parent)
    : QObject(parent)
    , m_api(api)
    , m_auth(auth)
    , m_openURL(std::move(openURL))
    , m_sleep(std::move(sleep))
    , m_plans(std::move(api), PlanCatalog::fallback())
{
}

BillingModel::~BillingModel()
{
    m_polling.cancel();
}

std::optional<CurrentPaidPlan> BillingModel::currentPaidPlan() const
{
    return CurrentPaidPlan::of(m_auth.me());
}

void BillingModel::showPlans()
{
    setErrorMessage(std::nullopt);
    setShowsPicker(true);
    openMainWindow();
    m_plans.load();
}

void BillingModel::choose(PaidPlan plan, BillingInterval interval)
{
    setErrorMessage(std::nullopt);
    if (currentPaidPlan())
        changePlan(this, plan, interval);
    else
        checkout(this, plan, interval);
}

QCoro::Task<void> BillingModel::checkout(QPointer<BillingModel> self, PaidPlan plan, BillingInterval interval)
{
    self->setBusyPlan(plan);
    const std::shared_ptr<BillingAPI> api = self->m_api;
    const Outcome<BillingURLResponse> page =
        co_await outcomeOf(api->checkout(CheckoutRequest {plan, interval, BillingReturn::app}));
    if (!self)
        co_return;
    if (page.value)
        self->openAwaitedPage(page.value->url.url());
    else
        self->report(page.failure);
    self->setBusyPlan(std::nullopt);
}

QCoro::Task<void> BillingModel::changePlan(QPointer<BillingModel> self, PaidPlan plan, BillingInterval interval)
{
    self->setBusyPlan(plan);
    const std::shared_ptr<BillingAPI> api = self->m_api;
    const Outcome<ChangePlanResponse> response = co_await outcomeOf(api->changePlan(ChangePlanRequest {plan, interval}));
    if (!self)
        co_return;
    if (!response.value) {
        self->report(response.failure);
        self->setBusyPlan(std::nullopt);
        co_return;
    }
    co_await self->m_auth.refreshMeNow();
    if (!self)
        co_return;
    self->setShowsPicker(false);
    self->setConfirmation(BillingTexts::planChanged(plan, response.value->effective));
    self->setBusyPlan(std::nullopt);
}

void BillingModel::openPortal()
{
    if (m_isOpeningPortal)
        return;
    setIsOpeningPortal(true);
    setErrorMessage(std::nullopt);
    requestPortal(this);
}

QCoro::Task<void> BillingModel::requestPortal(QPointer<BillingModel> self)
{
    const std::shared_ptr<BillingAPI> api = self->m_api;
    const Outcome<BillingURLResponse> page = co_await outcomeOf(api->portal(PortalRequest {BillingReturn::app}));
    if (!self)
        co_return;
    if (page.value)
        self->openAwaitedPage(page.value->url.url());
    else
        self->report(page.failure);
    self->setIsOpeningPortal(false);
}

void BillingModel::openAwaitedPage(const QUrl& url)
{
    if (!m_openURL(url)) {
        qCWarning(lcBilling, "billing: the browser could not be started");
        setErrorMessage(BillingTexts::browserFailed());
        return;
    }
    beginAwaiting();
}

void BillingModel::beginAwaiting()
{
    // A second page while one is awaited keeps the first snapshot: a change since then counts.
    if (!m_awaited)
        m_awaited = AwaitedChange {AccountSnapshot::of(m_auth.me()), std::nullopt};
    setIsAwaitingCheckout(true);
}

void BillingModel::endAwaiting()
{
    m_awaited.reset();
    setIsAwaitingCheckout(false);
}

void BillingModel::handleCallback(const QString& url)
{
    const BillingCallback callback = BillingCallback::parse(url);
    openMainWindow();
    if (callback.isCancelled()) {
        qCInfo(lcBilling, "billing: the checkout was cancelled");
        endAwaiting();
        return;
    }
    qCInfo(lcBilling, "billing: back from the browser, %s", callback.subscriptionId ? "with a subscription" : "without a subscription");
    startPolling(callback.subscriptionId);
}

void BillingModel::startPolling(std::optional<QString> subscriptionId)
{
    std::optional<AccountSnapshot> snapshot = AccountSnapshot::of(m_auth.me());
    if (m_awaited) {
        if (subscriptionId)
            m_awaited->subscriptionId = subscriptionId;
        subscriptionId = m_awaited->subscriptionId;
        snapshot = m_awaited->snapshot;
    }
    m_polling.cancel();
    m_polling.start([self = QPointer<BillingModel>(this), api = m_api, subscriptionId, snapshot,
                     sleep = m_sleep](std::stop_token stop) {
        return poll(self, api, subscriptionId, snapshot, sleep, std::move(stop));
    });
}

QCoro::Task<void> BillingModel::poll(QPointer<BillingModel> self, std::shared_ptr<BillingAPI> api,
                                     std::optional<QString> subscriptionId, std::optional<AccountSnapshot> snapshot,
                                     SleepFunction sleep, std::stop_token stop)
{
    std::exception_ptr failure;
    try {
        co_await api->syncBilling(SyncBillingRequest {subscriptionId}, stop);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && !stop.stop_requested())
        qCCritical(lcBilling, "billing sync failed: %s", qUtf8Printable(APIError::wrapping(failure).description()));

    for (int pass = 0; pass < pollPasses; ++pass) {
        if (!self || stop.stop_requested())
            co_return;
        co_await self->m_auth.refreshMeNow();
        if (!self || stop.stop_requested())
            co_return;
        const std::optional<MeResponse> me = self->m_auth.me();
        if (me && (!snapshot || snapshot->changedIn(*me))) {
            self->accountChanged(*me, subscriptionId.has_value());
            co_return;
        }
        const bool slept = co_await sleep(pollInterval, stop);
        Q_UNUSED(slept); // a stop ends the task at the next pass
    }
    // A poll that a newer one replaced leaves the waiting to that one.
    if (self && !stop.stop_requested())
        self->endAwaiting();
}

void BillingModel::accountChanged(const MeResponse& me, bool subscriptionNamed)
{
    endAwaiting();
    if (me.plan == Plan::free || !(m_showsPicker || subscriptionNamed))
        return;
    setShowsPicker(false);
    setConfirmation(BillingTexts::nowOn(me.plan));
}

void BillingModel::report(std::exception_ptr error)
{
    const APIError failure = APIError::wrapping(error);
    if (failure.kind() == APIError::Kind::cancelled)
        return;
    qCCritical(lcBilling, "billing: %s", qUtf8Printable(failure.description()));
    const QString message = failure.userMessage();
    setErrorMessage(message.isEmpty() ? BillingTexts::somethingWentWrong() : message);
}

void BillingModel::setShowsPicker(bool shows)
{
    if (m_showsPicker == shows)
        return;
    m_showsPicker = shows;
    Q_EMIT showsPickerChanged();
}

void BillingModel::setBusyPlan(std::optional<PaidPlan> plan)
{
    if (m_busyPlan == plan)
        return;
    m_busyPlan = plan;
    Q_EMIT busyPlanChanged();
}

void BillingModel::setIsOpeningPortal(bool opening)
{
    if (m_isOpeningPortal == opening)
        return;
    m_isOpeningPortal = opening;
    Q_EMIT isOpeningPortalChanged();
}

void BillingModel::setIsAwaitingCheckout(bool awaiting)
{
    if (m_isAwaitingCheckout == awaiting)
        return;
    m_isAwaitingCheckout = awaiting;
    Q_EMIT isAwaitingCheckoutChanged();
}

void BillingModel::setErrorMessage(const std::optional<QString>& message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void BillingModel::setConfirmation(const std::optional<QString>& confirmation)
{
    if (m_confirmation == confirmation)
        return;
    m_confirmation = confirmation;
    Q_EMIT confirmationChanged();
}

} // namespace ondrila
