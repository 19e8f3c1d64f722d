#include "app/input/application_lists.h"

#include <QStringList>

namespace ondrila {
namespace {

bool listed(const QStringList& list, const std::optional<QString>& appId)
{
    return appId && list.contains(*appId, Qt::CaseInsensitive);
}

} // namespace

bool ApplicationLists::isChromiumBrowser(const std::optional<QString>& appId)
{
    static const QStringList list = {
        QStringLiteral("google-chrome"),   QStringLiteral("google-chrome-beta"),
        QStringLiteral("google-chrome-unstable"), QStringLiteral("chromium"),
        QStringLiteral("chromium-browser"), QStringLiteral("microsoft-edge"),
        QStringLiteral("brave-browser"),   QStringLiteral("vivaldi-stable"),
        QStringLiteral("opera"),
    };
    return listed(list, appId);
}

bool ApplicationLists::isWebViewApp(const std::optional<QString>& appId)
{
    static const QStringList list = {
        QStringLiteral("slack"),       QStringLiteral("code"),            QStringLiteral("discord"),
        QStringLiteral("notion-app"),  QStringLiteral("obsidian"),        QStringLiteral("figma-linux"),
        QStringLiteral("cursor"),      QStringLiteral("teams-for-linux"), QStringLiteral("github desktop"),
        QStringLiteral("signal"),      QStringLiteral("code-oss"),
    };
    return listed(list, appId);
}

bool ApplicationLists::isTerminal(const std::optional<QString>& appId)
{
    static const QStringList list = {
        QStringLiteral("gnome-terminal-server"), QStringLiteral("org.gnome.Terminal"),
        QStringLiteral("org.gnome.Console"),     QStringLiteral("konsole"),
        QStringLiteral("org.kde.konsole"),       QStringLiteral("xterm"),
        QStringLiteral("uxterm"),                QStringLiteral("kitty"),
        QStringLiteral("alacritty"),             QStringLiteral("tilix"),
        QStringLiteral("com.gexperts.Tilix"),    QStringLiteral("xfce4-terminal"),
        QStringLiteral("wezterm"),               QStringLiteral("org.wezfurlong.wezterm"),
        QStringLiteral("terminator"),            QStringLiteral("ghostty"),
        QStringLiteral("com.mitchellh.ghostty"), QStringLiteral("foot"),
        QStringLiteral("urxvt"),
    };
    return listed(list, appId);
}

bool ApplicationLists::pastesSelection(const std::optional<QString>& appId)
{
    static const QStringList list = {QStringLiteral("xterm"), QStringLiteral("uxterm"), QStringLiteral("urxvt")};
    return listed(list, appId);
}

bool ApplicationLists::isRemoteViewer(const std::optional<QString>& appId)
{
    static const QStringList list = {
        QStringLiteral("remmina"),        QStringLiteral("org.remmina.Remmina"), QStringLiteral("virt-viewer"),
        QStringLiteral("remote-viewer"),  QStringLiteral("virt-manager"),        QStringLiteral("xfreerdp"),
        QStringLiteral("vncviewer"),      QStringLiteral("virtualbox machine"),  QStringLiteral("vmware"),
    };
    return listed(list, appId);
}

} // namespace ondrila
