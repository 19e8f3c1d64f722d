#include "app/shell/status_line.h"

namespace ondrila {

QString statusText(const StatusInputs& inputs)
{
    if (inputs.isPaused)
        return QStringLiteral("Paused");
    if (inputs.notConfigured)
        return QStringLiteral("Not set up. See the build configuration (cmake/BuildConfig.cmake)");
    if (!inputs.isSignedIn && !inputs.accountRestoring)
        return QStringLiteral("Signed out");
    if (!inputs.microphoneGranted || !inputs.accessibility)
        return QStringLiteral("Needs permissions");
    if (inputs.secureInputActive)
        return QStringLiteral("Hotkeys paused by Secure Input");
    if (!inputs.hotkeysRunning)
        return QStringLiteral("Hotkeys not running");
    if (!inputs.unavailableShortcuts.isEmpty())
        return QStringLiteral("Not in this keyboard layout: ") + inputs.unavailableShortcuts.join(QStringLiteral(", "));
    return QStringLiteral("Ready. Press ") + inputs.dictateLabels.join(QStringLiteral(" + "))
        + QStringLiteral(" to dictate");
}

std::optional<QString> statusSymbol(const StatusInputs& inputs)
{
    if (inputs.isPaused)
        return QStringLiteral("pause.circle");
    if ((inputs.isSignedIn || inputs.accountRestoring) && inputs.microphoneGranted && inputs.accessibility)
        return std::nullopt;
    return QStringLiteral("exclamationmark.circle");
}

} // namespace ondrila
