#include "app/shell/app_settings.h"

#include "core/session/speech_languages.h"
#include "core/session/trigger_key.h"
#include "core/settings/typed_settings.h"
#include "platform/desktop/login_item.h"
#include "platform/keys/keyboard_layouts.h"

#include <QLocale>

#include <algorithm>

namespace ondrila {
namespace {

namespace keys {
const QString speechLanguages = QStringLiteral("speechLanguages");
const QString rawDictation = QStringLiteral("rawDictation");
const QString selectionPillEnabled = QStringLiteral("selectionPillEnabled");
const QString disabledApps = QStringLiteral("disabledApps");
const QString hasCompletedOnboarding = QStringLiteral("hasCompletedOnboarding");
const QString onboardingStep = QStringLiteral("onboardingStep");
const QString setupAccessOnly = QStringLiteral("setupAccessOnly");
const QString lastTranslateLanguage = QStringLiteral("lastTranslateLanguage");
const QString isPaused = QStringLiteral("isPaused");
const QString appearance = QStringLiteral("appearance");
const QString inputDeviceUID = QStringLiteral("inputDeviceUID");
const QString playsSounds = QStringLiteral("playsSounds");
const QString mutesOtherAudio = QStringLiteral("mutesOtherAudio");
const QString loginItemDefaulted = QStringLiteral("loginItemDefaulted");
const QString legacyLanguage = QStringLiteral("language");
const QString legacyTriggerKeyCode = QStringLiteral("triggerKeyCode");
const QString legacyTriggerKey = QStringLiteral("triggerKey");
} // namespace keys

QString shortcutKey(FnGestureRecognizer::Chord chord)
{
    return QStringLiteral("shortcut.") + chordName(chord);
}

// The single trigger key of settings written before there were three shortcuts.
std::optional<TriggerKey> legacyTriggerKey(const QSettings& defaults)
{
    using namespace typedSettings;
    if (const auto code = storedInteger(defaults, keys::legacyTriggerKeyCode)) {
        if (auto key = TriggerKey::fromKeyCode(quint16(std::clamp<qint64>(*code, 0, 65535))))
            return key;
    }
    const QString name = storedText(defaults, keys::legacyTriggerKey).value_or(QString());
    if (name == QStringLiteral("fn"))
        return TriggerKey::fromKeyCode(63);
    if (name == QStringLiteral("rightOption"))
        return TriggerKey::fromKeyCode(61);
    return std::nullopt;
}

} // namespace

AppSettings::AppSettings(QSettings& defaults, const KeyboardLayouts& keyboardLayouts, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_keyboardLayouts(keyboardLayouts)
{
    using namespace typedSettings;
    loadLanguages();
    m_rawDictation = boolValue(defaults, keys::rawDictation);
    loadShortcuts();
    m_selectionPillEnabled = storedBool(defaults, keys::selectionPillEnabled).value_or(true);
    m_disabledApps = storedTextList(defaults, keys::disabledApps).value_or(QStringList());
    m_hasCompletedOnboarding = boolValue(defaults, keys::hasCompletedOnboarding);
    m_onboardingStep = storedText(defaults, keys::onboardingStep);
    m_setupAccessOnly = boolValue(defaults, keys::setupAccessOnly);
    m_lastTranslateLanguage =
        storedText(defaults, keys::lastTranslateLanguage).value_or(QStringLiteral("English"));
    m_isPaused = boolValue(defaults, keys::isPaused);
    m_appearance = appAppearanceFromRawValue(storedText(defaults, keys::appearance).value_or(QString()))
                       .value_or(AppAppearance::system);
    m_inputDeviceUID = storedText(defaults, keys::inputDeviceUID);
    m_playsSounds = storedBool(defaults, keys::playsSounds).value_or(true);
    m_mutesOtherAudio = storedBool(defaults, keys::mutesOtherAudio).value_or(true);
}

// A stored list is cleaned on every launch; without one, the legacy single language comes first,
// then the desktop's preferred languages and those of the keyboard layouts. Nothing is written.
void AppSettings::loadLanguages()
{
    using namespace typedSettings;
    if (const auto stored = storedTextList(m_defaults, keys::speechLanguages)) {
        m_languages = SpeechLanguages::normalized(*stored);
        return;
    }
    QStringList codes;
    if (const auto legacy = storedText(m_defaults, keys::legacyLanguage))
        codes.append(*legacy);
    codes += detectedLanguages();
    m_languages = SpeechLanguages::normalized(codes);
}

QStringList AppSettings::keyboardLanguages() const
{
    return m_keyboardLayouts.languages();
}

QStringList AppSettings::detectedLanguages() const
{
    return SpeechLanguages::preferredCodes(QLocale::system().uiLanguages(), keyboardLanguages());
}

// The legacy trigger key, or the default set, is the base; each chord's stored shortcut that
// parses replaces its base value. Nothing is written and the legacy keys stay.
void AppSettings::loadShortcuts()
{
    const auto legacy = legacyTriggerKey(m_defaults);
    m_shortcuts = legacy ? ShortcutSet::fromKey(*legacy) : ShortcutSet::defaultSet();
    for (const auto chord : allChords) {
        const auto text = typedSettings::storedText(m_defaults, shortcutKey(chord));
        if (!text)
            continue;
        if (const auto shortcut = Shortcut::fromStorageValue(*text))
            m_shortcuts[chord] = *shortcut;
    }
}

template <typename T, typename Write>
void AppSettings::update(T& field, const T& value, void (AppSettings::*changed)(), Write write)
{
    const bool differs = !(field == value);
    field = value;
    write();
    if (differs)
        Q_EMIT(this->*changed)();
}

void AppSettings::writeText(const QString& key, const std::optional<QString>& value)
{
    if (value)
        m_defaults.setValue(key, *value);
    else
        m_defaults.remove(key);
}

void AppSettings::setLanguages(const QStringList& value)
{
    update(m_languages, value, &AppSettings::languagesChanged,
           [&] { m_defaults.setValue(keys::speechLanguages, value); });
}

void AppSettings::setRawDictation(bool value)
{
    update(m_rawDictation, value, &AppSettings::rawDictationChanged,
           [&] { m_defaults.setValue(keys::rawDictation, value); });
}

void AppSettings::setShortcuts(const ShortcutSet& value)
{
    update(m_shortcuts, value, &AppSettings::shortcutsChanged, [&] {
        for (const auto chord : allChords)
            m_defaults.setValue(shortcutKey(chord), value[chord].storageValue());
    });
}

void AppSettings::setSelectionPillEnabled(bool value)
{
    update(m_selectionPillEnabled, value, &AppSettings::selectionPillEnabledChanged,
           [&] { m_defaults.setValue(keys::selectionPillEnabled, value); });
}

void AppSettings::setDisabledApps(const QStringList& value)
{
    update(m_disabledApps, value, &AppSettings::disabledAppsChanged,
           [&] { m_defaults.setValue(keys::disabledApps, value); });
}

void AppSettings::setHasCompletedOnboarding(bool value)
{
    update(m_hasCompletedOnboarding, value, &AppSettings::hasCompletedOnboardingChanged,
           [&] { m_defaults.setValue(keys::hasCompletedOnboarding, value); });
}

void AppSettings::setOnboardingStep(const std::optional<QString>& value)
{
    update(m_onboardingStep, value, &AppSettings::onboardingStepChanged,
           [&] { writeText(keys::onboardingStep, value); });
}

void AppSettings::setSetupAccessOnly(bool value)
{
    update(m_setupAccessOnly, value, &AppSettings::setupAccessOnlyChanged,
           [&] { m_defaults.setValue(keys::setupAccessOnly, value); });
}

void AppSettings::setLastTranslateLanguage(const QString& value)
{
    update(m_lastTranslateLanguage, value, &AppSettings::lastTranslateLanguageChanged,
           [&] { m_defaults.setValue(keys::lastTranslateLanguage, value); });
}

void AppSettings::setIsPaused(bool value)
{
    update(m_isPaused, value, &AppSettings::isPausedChanged,
           [&] { m_defaults.setValue(keys::isPaused, value); });
}

void AppSettings::setAppearance(AppAppearance value)
{
    update(m_appearance, value, &AppSettings::appearanceChanged,
           [&] { m_defaults.setValue(keys::appearance, rawValue(value)); });
}

void AppSettings::setInputDeviceUID(const std::optional<QString>& value)
{
    update(m_inputDeviceUID, value, &AppSettings::inputDeviceUIDChanged,
           [&] { writeText(keys::inputDeviceUID, value); });
}

void AppSettings::setPlaysSounds(bool value)
{
    update(m_playsSounds, value, &AppSettings::playsSoundsChanged,
           [&] { m_defaults.setValue(keys::playsSounds, value); });
}

void AppSettings::setMutesOtherAudio(bool value)
{
    update(m_mutesOtherAudio, value, &AppSettings::mutesOtherAudioChanged,
           [&] { m_defaults.setValue(keys::mutesOtherAudio, value); });
}

void AppSettings::applyLoginItemDefault(LoginItem& loginItem)
{
    if (typedSettings::boolValue(m_defaults, keys::loginItemDefaulted))
        return;
    m_defaults.setValue(keys::loginItemDefaulted, true);
    if (loginItem.isEnabled())
        return;
    loginItem.enable(); // a failure is not retried: the marker is already set
}

} // namespace ondrila
