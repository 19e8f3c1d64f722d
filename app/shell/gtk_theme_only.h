#pragma once

#include <QByteArray>
#include <QCoreApplication>

namespace ondrila {

// On GNOME and the desktops like it, Qt loads GTK's theme as the application object is made, and
// GTK starts its accessibility bridge with it: a second application of this process on the
// accessibility bus, without the program's windows (they are on Qt's own bridge), served from the
// GUI thread through libatspi's shared connection, which the program's text thread uses too.
// NO_AT_BRIDGE keeps the bridge out; the theme's fonts and dialogs stay. Called before the
// application object is built. Nothing changes when NO_AT_BRIDGE is set already; otherwise it is
// emptied once the application object is made (which GTK takes as unset), so that the programs
// this one starts keep their bridge.
inline void keepGtkToTheTheme()
{
    if (!qEnvironmentVariableIsEmpty("NO_AT_BRIDGE"))
        return;
    qputenv("NO_AT_BRIDGE", "1");
    // Emptied, not unset: unsetenv moves the entries that another thread may be reading.
    qAddPreRoutine([] { qputenv("NO_AT_BRIDGE", QByteArray()); });
}

} // namespace ondrila
