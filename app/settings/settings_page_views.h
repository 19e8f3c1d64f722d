#pragma once

#include "app/shell/settings_page.h"

class QWidget;

namespace ondrila {

class AppEnvironment;

// A new view of the page, without a parent; null for a page that has none yet.
QWidget* makeSettingsPage(SettingsPage page, AppEnvironment& environment);

} // namespace ondrila
