#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ondrila {

// Opens the desktop's settings pane for a permission: the first settings program of a fixed
// list that is installed, started on its own with a fixed argument list, never through a shell.
class SettingsPanes {
public:
    enum class Pane { microphone, accessibility };

    // What finds and starts programs: QStandardPaths::findExecutable and
    // QProcess::startDetached in the program.
    struct Launcher {
        std::function<QString(const QString& name)> findExecutable;
        std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    };

    static Launcher systemLauncher();

    explicit SettingsPanes(Launcher launcher = systemLauncher());

    // False when no settings program for the pane is installed or none started: the caller then
    // explains the way there itself.
    bool open(Pane pane) const;

private:
    Launcher m_launcher;
};

} // namespace ondrila
