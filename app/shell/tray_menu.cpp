#include "app/shell/tray_menu.h"

#include "app/shell/app_delegate.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "app/shell/updater.h"
#include "ui/design/symbol_icon.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace ondrila {

TrayMenu::TrayMenu(AppEnvironment& environment, AppDelegate& delegate, Updater& updater, QObject* parent)
    : QObject(parent)
    , m_environment(environment)
    , m_menu(std::make_unique<QMenu>())
    , m_icon(new QSystemTrayIcon(this))
{
    m_status = m_menu->addAction(QString());
    m_status->setEnabled(false); // a line of text, not a command
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Open Ondrila"), this, [&environment] { environment.openMainWindow(); });
    m_pause = m_menu->addAction(QStringLiteral("Pause Ondrila"));
    m_pause->setCheckable(true);
    connect(m_pause, &QAction::toggled, this, [&environment](bool paused) { environment.settings().setIsPaused(paused); });
    m_menu->addAction(QStringLiteral("Settings…"), this, [&environment] {
        environment.setShowsSettings(true);
        environment.openMainWindow();
    });
    if (updater.isConfigured())
        m_menu->addAction(QStringLiteral("Check for Updates…"), this, [&updater] { updater.checkForUpdates(); });
    m_menu->addSeparator();
    QAction* quit = m_menu->addAction(QStringLiteral("Quit Ondrila"), this, [&delegate] { delegate.quitFromTray(); });
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));

    m_icon->setContextMenu(m_menu.get());
    m_icon->setToolTip(QStringLiteral("Ondrila"));
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            m_environment.openMainWindow();
    });
    connect(&environment, &AppEnvironment::statusChanged, this, &TrayMenu::refresh);
    refresh();
}

TrayMenu::~TrayMenu() = default;

void TrayMenu::refresh()
{
    m_status->setText(m_environment.statusText());
    {
        const QSignalBlocker blocker(m_pause);
        m_pause->setChecked(m_environment.settings().isPaused());
    }
    const QString symbol = m_environment.statusSymbol().value_or(readySymbol);
    if (symbol != m_iconSymbol) {
        m_iconSymbol = symbol;
        m_icon->setIcon(symbolIcon(symbol));
    }
}

} // namespace ondrila
