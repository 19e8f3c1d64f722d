#pragma once

#include <QByteArray>
#include <QCoreApplication>

namespace ondrila {

// Called before the application object is built: the GUI thread's event loop then serves no GLib
// main context, while each thread started later runs a GLib-based loop on a context of its own.
// libatspi sets up each connection it opens on GLib's default context, whichever thread opened
// it; with no loop serving that context, only the thread that calls through a connection ever
// reads it. Qt reads QT_NO_GLIB when it makes a thread's event dispatcher, so it is set only while
// the application object makes the GUI thread's. Nothing changes when QT_NO_GLIB is set already.
inline void keepGlibOffTheGuiThread()
{
    if (!qEnvironmentVariableIsEmpty("QT_NO_GLIB"))
        return;
    qputenv("QT_NO_GLIB", "1");
    // Runs once the application object has made its dispatcher. Emptied, which Qt takes as unset:
    // unsetenv moves the entries that another thread may be reading.
    qAddPreRoutine([] { qputenv("QT_NO_GLIB", QByteArray()); });
}

} // namespace ondrila
