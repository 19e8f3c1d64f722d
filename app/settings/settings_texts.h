#pragma once

#include <QString>

namespace ondrila {

// The fixed texts of the Settings sheet's frame.
struct SettingsTexts {
    static QString backToApp() { return QStringLiteral("Back to app"); }
    static QString backToolTip() { return QStringLiteral("Close Settings (Esc)"); }
    static QString search() { return QStringLiteral("Search"); }
    static QString clear() { return QStringLiteral("Clear"); }
    static QString help() { return QStringLiteral("Help & support"); }
    // "Opens <address without scheme> in your browser"
    static QString helpToolTip(const QString& address) { return QStringLiteral("Opens %1 in your browser").arg(address); }
    // "No settings match “<query as typed>”."
    static QString noMatch(const QString& query) { return QStringLiteral("No settings match “%1”.").arg(query); }
    static QString pageList() { return QStringLiteral("Settings pages"); }
};

} // namespace ondrila
