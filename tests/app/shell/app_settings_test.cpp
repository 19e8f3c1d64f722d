#include "app/shell/app_settings.h"

#include "core/session/speech_languages.h"
#include "platform/desktop/fake/fake_login_item.h"
#include "platform/keys/fake/fake_keyboard_layouts.h"
#include "tests/support/temp_settings.h"

#include <QLocale>
#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using test::TempSettings;

Shortcut shortcut(quint16 keyCode, std::optional<Shortcut::Addition> with = std::nullopt)
{
    return Shortcut{*TriggerKey::fromKeyCode(keyCode), with};
}

ShortcutSet setOf(Shortcut dictate, Shortcut edit, Shortcut ask)
{
    ShortcutSet set = ShortcutSet::defaultSet();
    set.dictate = dictate;
    set.edit = edit;
    set.ask = ask;
    return set;
}

TEST(AppSettings, EmptyStoreGivesDefaultsAndWritesNothing)
{
    TempSettings temp;
    FakeKeyboardLayouts layouts;
    layouts.languageList = {QStringLiteral("de")};
    AppSettings settings(temp.store(), layouts);

    EXPECT_EQ(settings.languages(),
              SpeechLanguages::normalized(SpeechLanguages::preferredCodes(
                  QLocale::system().uiLanguages(), {QStringLiteral("de")})));
    EXPECT_FALSE(settings.rawDictation());
    EXPECT_EQ(settings.shortcuts(), ShortcutSet::defaultSet());
    EXPECT_TRUE(settings.selectionPillEnabled());
    EXPECT_TRUE(settings.disabledApps().isEmpty());
    EXPECT_FALSE(settings.hasCompletedOnboarding());
    EXPECT_EQ(settings.onboardingStep(), std::nullopt);
    EXPECT_FALSE(settings.setupAccessOnly());
    EXPECT_EQ(settings.lastTranslateLanguage(), QStringLiteral("English"));
    EXPECT_FALSE(settings.isPaused());
    EXPECT_EQ(settings.appearance(), AppAppearance::system);
    EXPECT_EQ(settings.inputDeviceUID(), std::nullopt);
    EXPECT_TRUE(settings.playsSounds());
    EXPECT_TRUE(settings.mutesOtherAudio());

    EXPECT_TRUE(temp.store().allKeys().isEmpty());
    EXPECT_TRUE(temp.reread().allKeys().isEmpty());
}

// One row per preference: a value that differs from the default, and what is stored for it.
struct PropertyRow {
    const char* property;
    QString key;
    QVariant other;
    QVariant stored;
};

std::vector<PropertyRow> propertyRows()
{
    const auto shortcuts = setOf(shortcut(54), shortcut(54, Shortcut::Addition::shift), shortcut(122));
    return {
        {"languages", QStringLiteral("speechLanguages"), QStringList{QStringLiteral("fr")}, QStringList{QStringLiteral("fr")}},
        {"rawDictation", QStringLiteral("rawDictation"), true, true},
        {"shortcuts", QStringLiteral("shortcut.ask"), QVariant::fromValue(shortcuts), QStringLiteral("122")},
        {"selectionPillEnabled", QStringLiteral("selectionPillEnabled"), false, false},
        {"disabledApps", QStringLiteral("disabledApps"), QStringList{QStringLiteral("org.gnome.Terminal")}, QStringList{QStringLiteral("org.gnome.Terminal")}},
        {"hasCompletedOnboarding", QStringLiteral("hasCompletedOnboarding"), true, true},
        {"onboardingStep", QStringLiteral("onboardingStep"), QVariant::fromValue(std::optional<QString>(QStringLiteral("shortcuts"))), QStringLiteral("shortcuts")},
        {"setupAccessOnly", QStringLiteral("setupAccessOnly"), true, true},
        {"lastTranslateLanguage", QStringLiteral("lastTranslateLanguage"), QStringLiteral("German"), QStringLiteral("German")},
        {"isPaused", QStringLiteral("isPaused"), true, true},
        {"appearance", QStringLiteral("appearance"), QVariant::fromValue(AppAppearance::dark), QStringLiteral("dark")},
        {"inputDeviceUID", QStringLiteral("inputDeviceUID"), QVariant::fromValue(std::optional<QString>(QStringLiteral("mic"))), QStringLiteral("mic")},
        {"playsSounds", QStringLiteral("playsSounds"), false, false},
        {"mutesOtherAudio", QStringLiteral("mutesOtherAudio"), false, false},
    };
}

// Spies on every change signal, so a test can tell which preference announced a change.
class ChangeSpies {
public:
    explicit ChangeSpies(AppSettings& settings)
    {
        const QMetaObject* meta = settings.metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            m_spies.emplace(property.name(),
                            std::make_unique<QSignalSpy>(&settings, property.notifySignal()));
        }
    }

    // The properties whose signal fired since the last call.
    QStringList takeChanged()
    {
        QStringList changed;
        for (auto& [name, spy] : m_spies) {
            if (!spy->isEmpty())
                changed.append(QString::fromLatin1(name));
            spy->clear();
        }
        return changed;
    }

private:
    std::map<QByteArray, std::unique_ptr<QSignalSpy>> m_spies;
};

TEST(AppSettings, EveryAssignmentWritesAndOnlyAChangeIsAnnounced)
{
    for (const PropertyRow& row : propertyRows()) {
        SCOPED_TRACE(row.property);
        TempSettings temp;
        FakeKeyboardLayouts layouts;
        AppSettings settings(temp.store(), layouts);
        ChangeSpies spies(settings);

        ASSERT_TRUE(settings.setProperty(row.property, row.other));
        EXPECT_EQ(spies.takeChanged(), QStringList{QString::fromLatin1(row.property)});
        const QVariant stored = temp.reread().value(row.key);
        if (row.stored.typeId() == QMetaType::QStringList)
            EXPECT_EQ(stored.toStringList(), row.stored.toStringList());
        else
            EXPECT_EQ(stored, row.stored);

        temp.store().remove(row.key);
        ASSERT_TRUE(settings.setProperty(row.property, settings.property(row.property)));
        EXPECT_EQ(spies.takeChanged(), QStringList());
        EXPECT_TRUE(temp.store().contains(row.key)) << "an unchanged value is written too";

        AppSettings reread(temp.store(), layouts);
        EXPECT_EQ(reread.property(row.property), settings.property(row.property)) << "survives a restart";
    }
}

TEST(AppSettings, ShortcutsAreWrittenAsThreeTexts)
{
    TempSettings temp;
    FakeKeyboardLayouts layouts;
    AppSettings settings(temp.store(), layouts);
    ShortcutSet changed = settings.shortcuts();
    changed.ask = shortcut(63, Shortcut::Addition::space);
    settings.setShortcuts(changed);

    QSettings& stored = temp.reread();
    EXPECT_EQ(stored.value(QStringLiteral("shortcut.dictate")), QStringLiteral("62"));
    EXPECT_EQ(stored.value(QStringLiteral("shortcut.edit")), QStringLiteral("62+shift"));
    EXPECT_EQ(stored.value(QStringLiteral("shortcut.ask")), QStringLiteral("63+space"));
}

TEST(AppSettings, NoneRemovesTheKey)
{
    TempSettings temp;
    FakeKeyboardLayouts layouts;
    AppSettings settings(temp.store(), layouts);
    settings.setInputDeviceUID(QStringLiteral("alsa_input.usb"));
    settings.setOnboardingStep(QStringLiteral("microphone"));
    settings.setInputDeviceUID(std::nullopt);
    settings.setOnboardingStep(std::nullopt);

    QSettings& stored = temp.reread();
    EXPECT_FALSE(stored.contains(QStringLiteral("inputDeviceUID")));
    EXPECT_FALSE(stored.contains(QStringLiteral("onboardingStep")));
    AppSettings reread(stored, layouts);
    EXPECT_EQ(reread.inputDeviceUID(), std::nullopt);
    EXPECT_EQ(reread.onboardingStep(), std::nullopt);
}

struct ShortcutLoadRow {
    const char* name;
    QByteArray json;
    ShortcutSet expected;
};

TEST(AppSettings, LoadsShortcutsFromLegacyAndStoredKeys)
{
    const ShortcutSet defaults = ShortcutSet::defaultSet();
    const auto rightAlt = *TriggerKey::fromKeyCode(61);
    const std::vector<ShortcutLoadRow> rows = {
        {"nothing stored", "{}", defaults},
        {"legacy key code", R"({"triggerKeyCode": 54})", ShortcutSet::fromKey(*TriggerKey::fromKeyCode(54))},
        {"key code clamped to 65535, then the key name", R"({"triggerKeyCode": 70000, "triggerKey": "rightOption"})",
         ShortcutSet::fromKey(rightAlt)},
        {"negative key code clamped to 0, no trigger", R"({"triggerKeyCode": -3})", defaults},
        {"fractional key code is no integer", R"({"triggerKeyCode": 54.5})", defaults},
        {"key code as text is no integer", R"({"triggerKeyCode": "54"})", defaults},
        {"legacy fn", R"({"triggerKey": "fn"})", ShortcutSet::fromKey(*TriggerKey::fromKeyCode(63))},
        {"unknown legacy name", R"({"triggerKey": "leftOption"})", defaults},
        {"legacy key with a stored edit shortcut", R"({"triggerKey": "rightOption", "shortcut.edit": "59+shift"})",
         setOf(shortcut(61), shortcut(59, Shortcut::Addition::shift), shortcut(61, Shortcut::Addition::space))},
        {"unparsable ask keeps the base", R"({"shortcut.dictate": "122", "shortcut.ask": "abc"})",
         setOf(shortcut(122), defaults.edit, defaults.ask)},
        {"a shortcut that is not text", R"({"shortcut.dictate": 122})", defaults},
    };
    for (const ShortcutLoadRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempSettings temp(row.json);
        FakeKeyboardLayouts layouts;
        AppSettings settings(temp.store(), layouts);
        EXPECT_EQ(settings.shortcuts(), row.expected);
    }
}

TEST(AppSettings, UnparsableShortcutStaysStoredUntilTheNextAssignment)
{
    TempSettings temp(R"({"shortcut.ask": "63+Space"})");
    FakeKeyboardLayouts layouts;
    AppSettings settings(temp.store(), layouts);
    EXPECT_EQ(settings.shortcuts().ask, ShortcutSet::defaultSet().ask);
    EXPECT_EQ(temp.reread().value(QStringLiteral("shortcut.ask")), QStringLiteral("63+Space"));
}

TEST(AppSettings, LanguagesFromStoredListLegacyKeyAndKeyboards)
{
    FakeKeyboardLayouts layouts;
    layouts.languageList = {QStringLiteral("fr"), QStringLiteral("de")};
    {
        SCOPED_TRACE("a stored list is normalised and the keyboards are not asked");
        TempSettings temp(R"({"speechLanguages": ["pt_BR", "ko", "PT-br", "de-AT"]})");
        AppSettings settings(temp.store(), layouts);
        EXPECT_EQ(settings.languages(), (QStringList{QStringLiteral("pt"), QStringLiteral("de")}));
        EXPECT_EQ(layouts.reads, 0);
        EXPECT_EQ(temp.reread().value(QStringLiteral("speechLanguages")).toStringList(),
                  (QStringList{QStringLiteral("pt_BR"), QStringLiteral("ko"), QStringLiteral("PT-br"),
                               QStringLiteral("de-AT")}))
            << "the cleaned list is not written";
    }
    {
        SCOPED_TRACE("the legacy language comes first, and a repeat of it is dropped");
        TempSettings temp(R"({"language": "de"})");
        AppSettings settings(temp.store(), layouts);
        const QStringList expected = SpeechLanguages::normalized(
            QStringList{QStringLiteral("de")}
            + SpeechLanguages::preferredCodes(QLocale::system().uiLanguages(), layouts.languageList));
        EXPECT_EQ(settings.languages(), expected);
        EXPECT_EQ(settings.languages().first(), QStringLiteral("de"));
        EXPECT_EQ(settings.languages().count(QStringLiteral("de")), 1);
        EXPECT_TRUE(temp.reread().contains(QStringLiteral("language"))) << "the legacy key stays";
        EXPECT_FALSE(temp.store().contains(QStringLiteral("speechLanguages")));
    }
    {
        SCOPED_TRACE("a stored value that is not a list of texts counts as absent");
        TempSettings temp(R"({"speechLanguages": ["de", 3]})");
        layouts.reads = 0;
        AppSettings settings(temp.store(), layouts);
        EXPECT_EQ(layouts.reads, 1);
    }
}

TEST(AppSettings, MistypedValuesFallBack)
{
    TempSettings temp(R"({"appearance": "Dark", "playsSounds": "yes", "mutesOtherAudio": 0,
                          "selectionPillEnabled": false, "rawDictation": 1, "isPaused": "true",
                          "disabledApps": "org.gnome.Terminal", "lastTranslateLanguage": 7})");
    FakeKeyboardLayouts layouts;
    AppSettings settings(temp.store(), layouts);
    EXPECT_EQ(settings.appearance(), AppAppearance::system) << "appearance matches exactly";
    EXPECT_TRUE(settings.playsSounds()) << "only a boolean turns a default-on switch off";
    EXPECT_TRUE(settings.mutesOtherAudio());
    EXPECT_FALSE(settings.selectionPillEnabled());
    EXPECT_TRUE(settings.rawDictation()) << "a default-off switch reads numbers too";
    EXPECT_FALSE(settings.isPaused());
    EXPECT_TRUE(settings.disabledApps().isEmpty());
    EXPECT_EQ(settings.lastTranslateLanguage(), QStringLiteral("English"));
}

struct LoginItemRow {
    const char* name;
    QByteArray json;
    bool alreadyEnabled;
    bool enableSucceeds;
    int expectedEnableCalls;
};

TEST(AppSettings, LoginItemIsRegisteredOnceOnFirstLaunch)
{
    const std::vector<LoginItemRow> rows = {
        {"first launch registers", "{}", false, true, 1},
        {"already registered", "{}", true, true, 0},
        {"marker set: never again", R"({"loginItemDefaulted": true})", false, true, 0},
        {"a failure is not retried", "{}", false, false, 1},
    };
    for (const LoginItemRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempSettings temp(row.json);
        FakeKeyboardLayouts layouts;
        FakeLoginItem loginItem;
        loginItem.enabled = row.alreadyEnabled;
        loginItem.enableSucceeds = row.enableSucceeds;
        AppSettings settings(temp.store(), layouts);

        settings.applyLoginItemDefault(loginItem);
        settings.applyLoginItemDefault(loginItem);
        AppSettings(temp.reread(), layouts).applyLoginItemDefault(loginItem);

        EXPECT_EQ(loginItem.enableCalls, row.expectedEnableCalls);
        EXPECT_EQ(temp.store().value(QStringLiteral("loginItemDefaulted")), QVariant(true));
    }
}

} // namespace
} // namespace ondrila
