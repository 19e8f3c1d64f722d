#pragma once

#include "app/shell/app_appearance.h"
#include "core/session/shortcut_set.h"

#include <QObject>
#include <QSettings>
#include <QStringList>

#include <optional>

namespace ondrila {

class KeyboardLayouts;
class LoginItem;

// The user's preferences. Each is read once, at construction, from its own key of the settings
// store, and written back under that key on every assignment; its change signal fires only when
// the value differs. Main thread only.
class AppSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList languages READ languages WRITE setLanguages NOTIFY languagesChanged)
    Q_PROPERTY(bool rawDictation READ rawDictation WRITE setRawDictation NOTIFY rawDictationChanged)
    Q_PROPERTY(ondrila::ShortcutSet shortcuts READ shortcuts WRITE setShortcuts NOTIFY shortcutsChanged)
    Q_PROPERTY(bool selectionPillEnabled READ selectionPillEnabled WRITE setSelectionPillEnabled NOTIFY selectionPillEnabledChanged)
    Q_PROPERTY(QStringList disabledApps READ disabledApps WRITE setDisabledApps NOTIFY disabledAppsChanged)
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setHasCompletedOnboarding NOTIFY hasCompletedOnboardingChanged)
    Q_PROPERTY(std::optional<QString> onboardingStep READ onboardingStep WRITE setOnboardingStep NOTIFY onboardingStepChanged)
    Q_PROPERTY(bool setupAccessOnly READ setupAccessOnly WRITE setSetupAccessOnly NOTIFY setupAccessOnlyChanged)
    Q_PROPERTY(QString lastTranslateLanguage READ lastTranslateLanguage WRITE setLastTranslateLanguage NOTIFY lastTranslateLanguageChanged)
    Q_PROPERTY(bool isPaused READ isPaused WRITE setIsPaused NOTIFY isPausedChanged)
    Q_PROPERTY(ondrila::AppAppearance appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged)
    Q_PROPERTY(std::optional<QString> inputDeviceUID READ inputDeviceUID WRITE setInputDeviceUID NOTIFY inputDeviceUIDChanged)
    Q_PROPERTY(bool playsSounds READ playsSounds WRITE setPlaysSounds NOTIFY playsSoundsChanged)
    Q_PROPERTY(bool mutesOtherAudio READ mutesOtherAudio WRITE setMutesOtherAudio NOTIFY mutesOtherAudioChanged)

public:
    // Reads every preference from the store; writes nothing. The keyboard layouts are asked only
    // when no speech languages are stored, and by keyboardLanguages(); they must outlive the
    // settings.
    AppSettings(QSettings& defaults, const KeyboardLayouts& keyboardLayouts, QObject* parent = nullptr);

    QStringList languages() const { return m_languages; }
    bool rawDictation() const { return m_rawDictation; }
    ShortcutSet shortcuts() const { return m_shortcuts; }
    bool selectionPillEnabled() const { return m_selectionPillEnabled; }
    QStringList disabledApps() const { return m_disabledApps; }
    bool hasCompletedOnboarding() const { return m_hasCompletedOnboarding; }
    std::optional<QString> onboardingStep() const { return m_onboardingStep; }
    bool setupAccessOnly() const { return m_setupAccessOnly; }
    QString lastTranslateLanguage() const { return m_lastTranslateLanguage; }
    bool isPaused() const { return m_isPaused; }
    AppAppearance appearance() const { return m_appearance; }
    std::optional<QString> inputDeviceUID() const { return m_inputDeviceUID; }
    bool playsSounds() const { return m_playsSounds; }
    bool mutesOtherAudio() const { return m_mutesOtherAudio; }

    void setLanguages(const QStringList& value);
    // The language codes of the enabled keyboard layouts, read now.
    QStringList keyboardLanguages() const;
    // The speech languages the desktop prefers: its preferred languages, then the keyboard
    // layouts', at most SpeechLanguages::maxSelected, with "en" added when missing.
    QStringList detectedLanguages() const;
    void setRawDictation(bool value);
    void setShortcuts(const ShortcutSet& value);
    void setSelectionPillEnabled(bool value);
    void setDisabledApps(const QStringList& value);
    void setHasCompletedOnboarding(bool value);
    void setOnboardingStep(const std::optional<QString>& value);
    void setSetupAccessOnly(bool value);
    void setLastTranslateLanguage(const QString& value);
    void setIsPaused(bool value);
    void setAppearance(AppAppearance value);
    void setInputDeviceUID(const std::optional<QString>& value);
    void setPlaysSounds(bool value);
    void setMutesOtherAudio(bool value);

    // The first launch registers the program as a login item, once: the marker is written
    // before the attempt, so neither a failure nor a later "off" in Settings is ever undone.
    void applyLoginItemDefault(LoginItem& loginItem);

Q_SIGNALS:
    void languagesChanged();
    void rawDictationChanged();
    void shortcutsChanged();
    void selectionPillEnabledChanged();
    void disabledAppsChanged();
    void hasCompletedOnboardingChanged();
    void onboardingStepChanged();
    void setupAccessOnlyChanged();
    void lastTranslateLanguageChanged();
    void isPausedChanged();
    void appearanceChanged();
    void inputDeviceUIDChanged();
    void playsSoundsChanged();
    void mutesOtherAudioChanged();

private:
    template <typename T, typename Write>
    void update(T& field, const T& value, void (AppSettings::*changed)(), Write write);
    void writeText(const QString& key, const std::optional<QString>& value);
    void loadLanguages();
    void loadShortcuts();

    QSettings& m_defaults;
    const KeyboardLayouts& m_keyboardLayouts;
    QStringList m_languages;
    bool m_rawDictation = false;
    ShortcutSet m_shortcuts;
    bool m_selectionPillEnabled = true;
    QStringList m_disabledApps;
    bool m_hasCompletedOnboarding = false;
    std::optional<QString> m_onboardingStep;
    bool m_setupAccessOnly = false;
    QString m_lastTranslateLanguage;
    bool m_isPaused = false;
    AppAppearance m_appearance = AppAppearance::system;
    std::optional<QString> m_inputDeviceUID;
    bool m_playsSounds = true;
    bool m_mutesOtherAudio = true;
};

} // namespace ondrila
