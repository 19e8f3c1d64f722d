#include "app/settings/settings_page_views.h"

#include "app/settings/account_settings.h"
#include "app/settings/general_settings.h"
#include "app/settings/permission_settings.h"
#include "app/settings/plan_settings.h"
#include "app/settings/selection_settings.h"
#include "app/settings/shortcut_settings.h"

namespace ondrila {

QWidget* makeSettingsPage(SettingsPage page, AppEnvironment& environment)
{
    switch (page) {
    case SettingsPage::general:
        return new GeneralSettings(environment);
    case SettingsPage::shortcuts:
        return new ShortcutSettings(environment);
    case SettingsPage::selection:
        return new SelectionSettings(environment);
    case SettingsPage::permissions:
        return new PermissionSettings(environment);
    case SettingsPage::plan:
        return new PlanSettings(environment);
    case SettingsPage::account:
        return new AccountSettings(environment);
    case SettingsPage::audio:
    case SettingsPage::history:
        return nullptr;
    }
    return nullptr;
}

} // namespace ondrila
