#pragma once

#include "app/shell/updater.h"

#include <QUrl>
#include <QVariantHash>
#include <QWidget>

class QLabel;

namespace ondrila {

class AppEnvironment;
class OndrilaButton;
class SegmentedSwitch;
class SettingsToggle;

// The General page: appearance, the way to the Dictation page, starting at login, pausing, and
// the version with the update check and the changelog. The login switch starts from the login
// item's state each time the page is built; a failed change turns it back to that state.
class GeneralSettings : public QWidget {
    Q_OBJECT

public:
    // `info` is the build's information file: its version and update feed.
    explicit GeneralSettings(AppEnvironment& environment, const QVariantHash& info = Updater::programInfo(),
                             QWidget* parent = nullptr);

    // "CFBundleShortVersionString" when it is non-empty text, else "?".
    static QString versionText(const QVariantHash& info);
    // The web address with the path component "changelog" appended.
    static QUrl changelogURL(const QUrl& webURL);

    void openDictation();
    void setLaunchAtLogin(bool on);
    void checkForUpdates();
    void openChangelog();

    SegmentedSwitch* appearanceSwitch() const { return m_appearance; }
    OndrilaButton* openDictationButton() const { return m_openDictation; }
    SettingsToggle* launchAtLoginToggle() const { return m_launchAtLogin; }
    SettingsToggle* pauseToggle() const { return m_pause; }
    QLabel* versionLabel() const { return m_version; }
    OndrilaButton* checkForUpdatesButton() const { return m_checkForUpdates; }
    OndrilaButton* openChangelogButton() const { return m_openChangelog; }

private:
    bool loginItemEnabled() const;

    AppEnvironment& m_environment;
    Updater m_updater;
    SegmentedSwitch* m_appearance;
    OndrilaButton* m_openDictation;
    SettingsToggle* m_launchAtLogin;
    SettingsToggle* m_pause;
    QLabel* m_version;
    OndrilaButton* m_checkForUpdates;
    OndrilaButton* m_openChangelog;
};

} // namespace ondrila
