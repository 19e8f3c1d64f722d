#pragma once

#include <QByteArray>
#include <QCoreApplication>

namespace ondrila {

// Called before the application object is built: the GUI thread's event loop then serves no GLib
// main context, while each thread started later runs a GLib-based loop on a context of its own.
// libatspi sets up each connection it opens on GLib's default context, whichever thread opened
// it; with no loop serving that context, only the thread that calls through a connection ever
// reads it. The keyring's and the accessibility bus's threads need their own contexts (libsecret
// answers on the calling thread's), so the user's QT_NO_GLIB and QT_NO_THREADED_GLIB, which would
// give every later thread a loop without one, go too. Qt reads both when it makes a thread's event
// dispatcher, so QT_NO_GLIB is set only while the application object makes the GUI thread's.
inline void keepGlibOffTheGuiThread()
{
    qputenv("QT_NO_GLIB", "1");
    // Runs once the application object has made its dispatcher. Emptied, which Qt takes as unset:
    // unsetenv moves the entries that another thread may be reading.
    qAddPreRoutine([] {
        qputenv("QT_NO_GLIB", QByteArray());
        if (qEnvironmentVariableIsSet("QT_NO_THREADED_GLIB"))
            qputenv("QT_NO_THREADED_GLIB", QByteArray());
    });
}

} // namespace ondrila
