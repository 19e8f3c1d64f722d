#include "app/settings/settings_search.h"

#include "app/settings/settings_texts.h"

#include <algorithm>

namespace ondrila {

SettingsPageList SettingsPageList::of(const QString& query)
{
    SettingsPageList list;
    for (const SettingsCatalogue::Group& group : SettingsCatalogue::groups()) {
        SettingsCatalogue::Group kept {group.title, {}};
        std::ranges::copy_if(group.pages, std::back_inserter(kept.pages),
                             [&query](SettingsPage page) { return SettingsCatalogue::matches(page, query); });
        if (!kept.pages.empty())
            list.groups.push_back(std::move(kept));
    }
    const auto& all = SettingsCatalogue::allPages();
    if (std::ranges::none_of(all, [&query](SettingsPage page) { return SettingsCatalogue::matches(page, query); }))
        list.noMatchLine = SettingsTexts::noMatch(query);
    return list;
}

SettingsPage pageFollowingQuery(SettingsPage selected, const QString& query)
{
    if (SettingsCatalogue::matches(selected, query))
        return selected;
    const auto& all = SettingsCatalogue::allPages();
    const auto first = std::ranges::find_if(all, [&query](SettingsPage page) { return SettingsCatalogue::matches(page, query); });
    return first == all.end() ? selected : *first;
}

} // namespace ondrila
