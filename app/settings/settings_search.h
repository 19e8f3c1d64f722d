#pragma once

#include "app/settings/settings_catalogue.h"

#include <optional>

namespace ondrila {

// What the Settings sidebar lists for a query: the groups that keep a matching page, each with
// its matching pages in order, and the no-match line when no page matches at all.
struct SettingsPageList {
    std::vector<SettingsCatalogue::Group> groups;
    std::optional<QString> noMatchLine;

    static SettingsPageList of(const QString& query);
};

// The page to show after the query changed: the selected one while it still matches, else the
// first match in catalogue order, else the selected one.
SettingsPage pageFollowingQuery(SettingsPage selected, const QString& query);

} // namespace ondrila
