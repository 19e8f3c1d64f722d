#pragma once

#include "app/shell/settings_page.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ondrila {

// What the Settings sidebar knows of each page. Titles and group titles are shown as written
// and searched as written.
namespace SettingsCatalogue {

// Every page in catalogue order.
const std::vector<SettingsPage>& allPages();
QString title(SettingsPage page);
QString symbol(SettingsPage page);
// Lowercase search words, in a fixed order.
const QStringList& keywords(SettingsPage page);

struct Group {
    QString title;
    std::vector<SettingsPage> pages;
};
// "Ondrila" (General … History & privacy) and "Access" (Permissions, Plan & billing, Account).
const std::vector<Group>& groups();

// The query without the spaces and tabs at its ends (line breaks stay).
QString trimmedQuery(const QString& query);
// Whether the page's title or one of its words contains the trimmed query, ignoring case;
// every page matches an empty one.
bool matches(SettingsPage page, const QString& query);

} // namespace SettingsCatalogue

} // namespace ondrila
