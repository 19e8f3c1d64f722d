#pragma once

#include <QString>

namespace ondrila {

// The words of the General page.
struct GeneralSettingsTexts {
    static QString appearanceSection() { return QStringLiteral("Appearance"); }
    static QString appearance() { return QStringLiteral("Appearance"); }
    static QString appearanceDescription() { return QStringLiteral("Match your computer, or keep Ondrila light or dark."); }
    static QString system() { return QStringLiteral("System"); }
    static QString light() { return QStringLiteral("Light"); }
    static QString dark() { return QStringLiteral("Dark"); }
    static QString dictationSection() { return QStringLiteral("Dictation"); }
    static QString dictation() { return QStringLiteral("Vocabulary, style and languages"); }
    static QString dictationDescription()
    {
        return QStringLiteral("The words Ondrila should spell your way, how it tidies what you say, and the languages you speak.");
    }
    static QString openDictation() { return QStringLiteral("Open Dictation"); }
    static QString appSection() { return QStringLiteral("App"); }
    static QString openAtLogin() { return QStringLiteral("Open at login"); }
    static QString openAtLoginDescription() { return QStringLiteral("Start Ondrila in the tray when you log in."); }
    static QString pause() { return QStringLiteral("Pause Ondrila"); }
    static QString pauseDescription()
    {
        return QStringLiteral("Your shortcuts do nothing, and Ondrila stops appearing beside selected text, until you resume.");
    }
    static QString updatesSection() { return QStringLiteral("Updates"); }
    static QString version() { return QStringLiteral("Version"); }
    static QString checkForUpdatesRow() { return QStringLiteral("Check for updates"); }
    static QString checkForUpdatesDescription() { return QStringLiteral("Look for a newer version right now."); }
    static QString checkForUpdates() { return QStringLiteral("Check for Updates"); }
    static QString whatsNew() { return QStringLiteral("What's new"); }
    static QString whatsNewDescription() { return QStringLiteral("See what changed in each version."); }
    static QString openChangelog() { return QStringLiteral("Open Changelog"); }
};

// The words of the Shortcuts page.
struct ShortcutSettingsTexts {
    static QString section() { return QStringLiteral("Shortcuts"); }
    static QString footer()
    {
        return QStringLiteral("Each shortcut is a toggle: press to start, press any of them again to stop and send, or "
                              "to close a panel. A key of your own can be Fn, Super, Alt or Ctrl on either side, or an "
                              "F-key.");
    }
    static QString dictateDescription() { return QStringLiteral("Speak, and the cleaned-up text lands at your cursor."); }
    static QString editDescription() { return QStringLiteral("Quick Actions for the text you've selected."); }
    static QString askDescription() { return QStringLiteral("Ask a question out loud, about your selection or anything."); }
    static QString needsAccessibility() { return QStringLiteral("Changing a shortcut needs Accessibility"); }
    static QString needsAccessibilityDescription()
    {
        return QStringLiteral("Ondrila hears the key you press through Accessibility. Allow it, then come back.");
    }
    static QString openPermissions() { return QStringLiteral("Open Permissions"); }
};

// The words of the Selection page.
struct SelectionSettingsTexts {
    static QString showPill() { return QStringLiteral("Show Ondrila when I select text"); }
    static QString showPillDescription() { return QStringLiteral("A small button beside your selection that opens Quick Actions."); }
    static QString neverSection() { return QStringLiteral("Never show it in"); }
    static QString remove() { return QStringLiteral("Remove"); }
    static QString noApps() { return QStringLiteral("No apps yet"); }
    static QString addAnother() { return QStringLiteral("Add another app"); }
    static QString addDescription() { return QStringLiteral("Pick from the apps running now."); }
    static QString addApp() { return QStringLiteral("Add App"); }
};

// The words of the Permissions page.
struct PermissionSettingsTexts {
    static QString requiredSection() { return QStringLiteral("Required"); }
    static QString recommendedSection() { return QStringLiteral("Recommended"); }
    static QString allowed() { return QStringLiteral("Allowed"); }
    static QString allow() { return QStringLiteral("Allow"); }
    static QString microphone() { return QStringLiteral("Microphone"); }
    static QString microphoneDescription() { return QStringLiteral("So Ondrila can hear you while you dictate or ask."); }
    static QString accessibility() { return QStringLiteral("Accessibility"); }
    static QString accessibilityDescription() { return QStringLiteral("Reads your selection and puts text at the cursor."); }
    static QString inputMonitoring() { return QStringLiteral("Input Monitoring"); }
    // "Notices your shortcuts in any app.", and while it is missing how to get an X11 session.
    static QString inputMonitoringDescription(bool granted)
    {
        const QString text = QStringLiteral("Notices your shortcuts in any app.");
        return granted ? text : text + QStringLiteral(" On Wayland, log out and pick an X11 session at the login screen.");
    }
    static QString clipboard() { return QStringLiteral("Clipboard access"); }
    static QString clipboardDescription() { return QStringLiteral("Used to paste in apps that don't support Accessibility."); }
    static QString clipboardAllowed() { return QStringLiteral("Allowed"); }
    static QString clipboardDenied() { return QStringLiteral("Denied. Insertion falls back less gracefully"); }
    static QString clipboardAsks() { return QStringLiteral("Asks each time"); }
    static QString clipboardNotAsked() { return QStringLiteral("Not asked yet"); }
};

} // namespace ondrila
