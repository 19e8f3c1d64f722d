#pragma once

#include <QObject>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace ondrila {

class AppDelegate;
class AppEnvironment;
class Updater;

// The program's tray icon and its menu: the status line, "Open Ondrila", the pause switch,
// "Settings…", "Check for Updates…" when the build has an update feed, and the one Quit that
// ends the program. The icon shows the status symbol, or the program's own when ready; both
// follow every change of the status.
class TrayMenu : public QObject {
    Q_OBJECT

public:
    // The program's own icon, shown while ready.
    static inline const QString readySymbol = QStringLiteral("waveform");

    TrayMenu(AppEnvironment& environment, AppDelegate& delegate, Updater& updater, QObject* parent = nullptr);
    ~TrayMenu() override;

    QMenu& menu() const { return *m_menu; }
    QSystemTrayIcon& icon() const { return *m_icon; }
    // The symbol the icon shows now.
    QString iconSymbol() const { return m_iconSymbol; }
    QAction* statusAction() const { return m_status; }
    QAction* pauseAction() const { return m_pause; }

private:
    void refresh();

    AppEnvironment& m_environment;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_icon;
    QAction* m_status;
    QAction* m_pause;
    QString m_iconSymbol;
};

} // namespace ondrila
