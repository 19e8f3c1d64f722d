#pragma once

#include <QByteArray>
#include <QCoreApplication>

namespace ondrila {

// On GNOME and the desktops like it, Qt loads GTK's theme as the application object is made, and
// GTK starts its accessibility bridge with it: a second application of this process on the
// accessibility bus, without the program's windows (they are on Qt's own bridge), served from the
// GUI thread through libatspi's shared connection, which the program's text thread uses too.
// NO_AT_BRIDGE=1 keeps the bridge out (GTK heeds no other value); the theme's fonts and dialogs
// stay. Called before the application object is built. Whatever the user set is put back once the
// application object is made, emptied where they set nothing (which GTK takes as unset), so that
// the programs this one starts get the user's value: `whenApplicationMade` runs the routine that
// puts it back then.
inline void keepGtkToTheTheme(void (*whenApplicationMade)(QtStartUpFunction) = qAddPreRoutine)
{
    // What the user set (empty for nothing), put back once the application is made.
    static QByteArray userValue;
    userValue = qgetenv("NO_AT_BRIDGE");
    if (userValue == "1")
        return;
    qputenv("NO_AT_BRIDGE", "1");
    // Put back with qputenv, never unset: unsetenv moves the entries that another thread may be
    // reading.
    whenApplicationMade([] { qputenv("NO_AT_BRIDGE", userValue); });
}

} // namespace ondrila
