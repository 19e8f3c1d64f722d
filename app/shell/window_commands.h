#pragma once

#include <functional>

class QMenuBar;
class QWidget;

namespace ondrila {

class AppEnvironment;

// Shows the Settings sheet on the page it last showed and brings the main window forward.
void openSettingsSheet(AppEnvironment& environment);
// Opens the help page in the browser.
void openHelp(AppEnvironment& environment);

// The main window's menu bar: "Ondrila" with "Settings…" (Ctrl+,) and "Quit Ondrila" (Ctrl+Q,
// which calls `quit`), and "Help" with "Ondrila Help". Both shortcuts also work while the menu is
// closed.
QMenuBar* makeWindowMenuBar(AppEnvironment& environment, QWidget* window, std::function<void()> quit);

} // namespace ondrila
