#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ondrila {

// What the tray's icon and status line are decided from.
struct StatusInputs {
    bool isPaused = false;
    bool notConfigured = false; // the account server is not set up in this build
    bool isSignedIn = false;
    bool accountRestoring = false; // the saved session is still being read: not known to be signed out
    bool microphoneGranted = false;
    bool accessibility = false;
    bool secureInputActive = false;
    bool hotkeysRunning = false;
    QStringList dictateLabels; // the key labels of the Dictate shortcut
    QStringList unavailableShortcuts; // the titles of the shortcuts whose key the layout lacks
};

// The one-line status of the tray menu; the first matching line wins.
QString statusText(const StatusInputs& inputs);
// The symbol of the tray icon; none when the program is ready (the program's own icon shows).
std::optional<QString> statusSymbol(const StatusInputs& inputs);

} // namespace ondrila
