#pragma once

#include <QStringList>

namespace ondrila {

// What the program was started with: `ondrila [--login-item] [--report-ready] [URL…]`.
struct LaunchArguments {
    bool loginItem = false;   // started by the session's autostart entry
    bool reportReady = false; // prints the milliseconds from start to the tray icon shown
    QStringList urls;         // in the order given
    bool otherOptions = false; // any option not the program's own, such as Qt's "-display NAME"

    // The arguments after the program's name. Unknown options are left out.
    static LaunchArguments parse(const QStringList& arguments);

    // What a later launch hands to the running program: its URLs, or a reopen.
    QStringList messages(const QString& reopen) const { return urls.isEmpty() ? QStringList {reopen} : urls; }
};

} // namespace ondrila
