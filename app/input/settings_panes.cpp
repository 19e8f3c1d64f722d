#include "app/input/settings_panes.h"

#include <QProcess>
#include <QStandardPaths>

#include <vector>

namespace ondrila {
namespace {

struct Command {
    QString program;
    QStringList arguments;
};

std::vector<Command> commandsFor(SettingsPanes::Pane pane)
{
    switch (pane) {
    case SettingsPanes::Pane::microphone:
        return {
            {QStringLiteral("gnome-control-center"), {QStringLiteral("sound")}},
            {QStringLiteral("systemsettings"), {QStringLiteral("kcm_pulseaudio")}},
            {QStringLiteral("pavucontrol"), {QStringLiteral("--tab=4")}},
        };
    case SettingsPanes::Pane::accessibility:
        return {
            {QStringLiteral("gnome-control-center"), {QStringLiteral("universal-access")}},
            {QStringLiteral("systemsettings"), {QStringLiteral("kcm_access")}},
        };
    }
    return {};
}

} // namespace

SettingsPanes::Launcher SettingsPanes::systemLauncher()
{
    return Launcher {
        [](const QString& name) { return QStandardPaths::findExecutable(name); },
        [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        },
    };
}

SettingsPanes::SettingsPanes(Launcher launcher)
    : m_launcher(std::move(launcher))
{
}

bool SettingsPanes::open(Pane pane) const
{
    for (const Command& command : commandsFor(pane)) {
        const QString path = m_launcher.findExecutable(command.program);
        if (!path.isEmpty() && m_launcher.startDetached(path, command.arguments))
            return true;
    }
    return false;
}

} // namespace ondrila
