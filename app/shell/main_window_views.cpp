#include "app/shell/main_window_views.h"

#include "app/account/billing_model.h"
#include "app/account/plan_picker_sheet.h"
#include "app/account/sign_in_screen.h"
#include "app/onboarding/onboarding_view.h"
#include "app/pages/actions_view.h"
#include "app/pages/dictation_view.h"
#include "app/pages/history_view.h"
#include "app/pages/home_view.h"
#include "app/settings/settings_view.h"
#include "app/shell/app_environment.h"
#include "ui/account/plan_badge.h"
#include "ui/account/quota_card.h"

namespace ondrila {

// Each view adds its factory here, e.g.
//     views.home = [](AppEnvironment& environment) { return new HomeView(environment); };
MainWindowViews mainWindowViews()
{
    MainWindowViews views;
    views.onboarding = [](AppEnvironment& environment) { return new OnboardingView(environment); };
    views.signIn = [](AppEnvironment& environment) { return new SignInScreen(environment, true); };
    views.home = [](AppEnvironment& environment) { return HomeView::make(environment); };
    views.dictation = [](AppEnvironment& environment) { return DictationView::make(environment); };
    views.actions = [](AppEnvironment& environment) { return ActionsView::make(environment); };
    views.history = [](AppEnvironment& environment) { return HistoryView::make(environment); };
    views.settings = [](AppEnvironment& environment) { return new SettingsView(environment); };
    views.planPicker = [](AppEnvironment& environment) -> QWidget* {
        return new PlanPickerSheet(environment.billing(), environment.auth());
    };
    views.planBadge = [](Plan plan) -> QWidget* { return new PlanBadge(plan); };
    views.quotaCard = [](const MeResponse& me, std::function<void()> onAction) -> QWidget* {
        const std::optional<QuotaCard::Content> content = QuotaCard::Content::of(me);
        return content ? new QuotaCard(*content, std::move(onAction)) : nullptr;
    };
    return views;
}

} // namespace ondrila
