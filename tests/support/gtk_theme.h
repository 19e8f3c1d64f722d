#pragma once

#include <QFile>
#include <QProcessEnvironment>

namespace ondrila::test {

// Whether a Qt program with this environment is to load GTK's platform theme: on GNOME, on a
// display, as in the themed runs.
inline bool expectsGtkTheme(const QProcessEnvironment& environment)
{
    return environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")) == QStringLiteral("GNOME")
        && environment.value(QStringLiteral("QT_QPA_PLATFORM")) == QStringLiteral("xcb");
}

// Whether the process has loaded GTK, which only GTK's platform theme (GTK 3) brings into a Qt
// program: a themed run without the theme installed runs unthemed otherwise, and would pass having
// tried nothing of it. A GTK program has it of its own.
inline bool loadsGtk(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray loaded = maps.readAll();
    return loaded.contains("/libgtk-3.so") || loaded.contains("/libgtk-4.so");
}

} // namespace ondrila::test
