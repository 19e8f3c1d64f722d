#include "app/shell/status_banners.h"

#include "app/input/permissions_monitor.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "app/shell/billing_inputs.h"
#include "app/shell/status_banner_row.h"
#include "core/auth/auth_model.h"

#include <QVBoxLayout>

namespace ondrila {

StatusBanners::StatusBanners(AppEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    const auto changed = [this] { refresh(); };
    connect(&environment, &AppEnvironment::statusChanged, this, changed);
    connect(&environment.settings(), &AppSettings::hasCompletedOnboardingChanged, this, changed);
    connect(&environment.auth(), &AuthModel::meChanged, this, changed);
    followBillingInputs(environment, this, changed);
    refresh();
}

StatusBannerInputs StatusBanners::inputs(AppEnvironment& environment)
{
    const AuthModel& auth = environment.auth();
    const AuthModel::Status status = auth.status();
    return StatusBannerInputs {
        .isReady = environment.isReady(),
        .hasCompletedOnboarding = environment.settings().hasCompletedOnboarding(),
        .confirmation = billingInputs(environment).confirmation,
        .failedPaymentPlan = failedPaymentPlan(auth.me()),
        .developerLabel = status.kind == AuthModel::Status::Kind::developer ? std::optional(status.label) : std::nullopt,
        .isDemoMode = environment.isDemoMode(),
        .isPaused = environment.settings().isPaused(),
        .secureInputActive = environment.secureInputActive(),
        .accessibility = environment.permissions().accessibility(),
        .hotkeysRunning = environment.hotkeysRunning(),
        .unavailableShortcuts = environment.unavailableShortcuts(),
    };
}

void StatusBanners::perform(AppEnvironment& environment, StatusBanner::Action action)
{
    AppSettings& settings = environment.settings();
    switch (action) {
    case StatusBanner::Action::finishSetup:
        // The window switches to the onboarding, which runs only its access steps.
        settings.setSetupAccessOnly(true);
        settings.setOnboardingStep(std::nullopt);
        settings.setHasCompletedOnboarding(false);
        break;
    case StatusBanner::Action::dismissConfirmation: billingInputs(environment).dismissConfirmation(); break;
    case StatusBanner::Action::updateCard: billingInputs(environment).openPortal(); break;
    case StatusBanner::Action::resume: settings.setIsPaused(false); break;
    case StatusBanner::Action::retryHotkeys: environment.retryHotkeys(); break;
    }
}

std::vector<StatusBannerRow*> StatusBanners::rows() const
{
    std::vector<StatusBannerRow*> found;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (auto* row = qobject_cast<StatusBannerRow*>(m_layout->itemAt(i)->widget()))
            found.push_back(row);
    }
    return found;
}

void StatusBanners::refresh()
{
    std::vector<StatusBanner> banners = statusBanners(inputs(m_environment));
    if (banners == m_banners && m_layout->count() == int(banners.size()))
        return;
    m_banners = std::move(banners);
    // Later: the click that changed the list may still be running in one of the rows.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (const StatusBanner& banner : m_banners) {
        std::function<void()> action;
        if (banner.action)
            action = [this, kind = *banner.action] { perform(m_environment, kind); };
        m_layout->addWidget(new StatusBannerRow(banner, std::move(action), this));
    }
}

} // namespace ondrila
