#include "app/shell/app_settings.h"
#include "core/settings/json_settings_format.h"
#include "platform/desktop/xdg/xdg_autostart_login_item.h"
#include "platform/keys/x11/x11_keyboard_layouts.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ondrila"));
    QApplication::setApplicationName(QStringLiteral("Ondrila"));
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<QSettings> defaults(ondrila::openUserSettings());
    ondrila::X11KeyboardLayouts keyboardLayouts;
    ondrila::AppSettings settings(*defaults, keyboardLayouts);

    ondrila::XdgAutostartLoginItem loginItem(ondrila::XdgAutostartLoginItem::defaultAutostartFolder(),
                                             QApplication::applicationFilePath());
    settings.applyLoginItemDefault(loginItem);

    return QApplication::exec();
}
