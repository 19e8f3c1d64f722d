#pragma once

#include <QStringList>

namespace ondrila {

// What the program was started with: `ondrila [--login-item] [--report-ready] [URL…]`.
struct LaunchArguments {
    bool loginItem = false;   // started by the session's autostart entry
    bool reportReady = false; // prints the milliseconds from start to the tray icon shown
    QStringList urls;         // in the order given

    // The arguments after the program's name. Unknown options are left out.
    static LaunchArguments parse(const QStringList& arguments);
};

} // namespace ondrila
