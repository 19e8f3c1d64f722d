#pragma once

#include "app/shell/main_window_views.h"

#include <QDialog>
#include <QObject>

namespace ondrila {

class AppEnvironment;
class Sheet;

// The two sheets of the main window, window-modal dialogs that follow their flags: Settings
// while showsSettings is set, and the plan picker while billing asks for it and Settings is down
// (Settings presents its own). Closing a sheet by hand (Escape, the window manager) clears its
// flag. Sheets show only while the window does.
class MainWindowSheets : public QObject {
    Q_OBJECT

public:
    MainWindowSheets(QWidget& window, AppEnvironment& environment, const MainWindowViews& views);
    ~MainWindowSheets() override;

    // Opens and closes the sheets to match the flags.
    void sync();

    QDialog* settings() const;
    QDialog* planPicker() const;

private:
    QWidget& m_window;
    AppEnvironment& m_environment;
    Sheet* m_settings;
    Sheet* m_planPicker;
};

} // namespace ondrila
