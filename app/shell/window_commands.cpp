#include "app/shell/window_commands.h"

#include "app/shell/app_environment.h"
#include "app/shell/help_url.h"
#include "platform/desktop/url_opener.h"

#include <QMenu>
#include <QMenuBar>

namespace ondrila {

void openSettingsSheet(AppEnvironment& environment)
{
    environment.openSettings();
}

void openHelp(AppEnvironment& environment)
{
    environment.platform().urlOpener->open(helpURL(environment.config()));
}

QMenuBar* makeWindowMenuBar(AppEnvironment& environment, QWidget* window, std::function<void()> quit)
{
    auto* bar = new QMenuBar(window);
    QMenu* program = bar->addMenu(QStringLiteral("Ondrila"));
    QAction* settings = program->addAction(QStringLiteral("Settings…"), window,
                                           [&environment] { openSettingsSheet(environment); });
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings->setShortcutContext(Qt::WindowShortcut);
    window->addAction(settings); // the shortcut works while the menu is closed
    program->addSeparator();
    QAction* quitAction = program->addAction(QStringLiteral("Quit Ondrila"), window, std::move(quit));
    quitAction->setObjectName(QStringLiteral("quit"));
    quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction->setShortcutContext(Qt::WindowShortcut);
    window->addAction(quitAction);
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Ondrila Help"), window, [&environment] { openHelp(environment); });
    return bar;
}

} // namespace ondrila
