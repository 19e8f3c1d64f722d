#include "app/input/permissions_monitor.h"
#include "app/settings/general_settings.h"
#include "app/settings/permission_settings.h"
#include "app/settings/selection_settings.h"
#include "app/settings/shortcut_settings.h"
#include "platform/desktop/fake/fake_application_lookup.h"
#include "tests/app/settings/section_texts.h"
#include "tests/app/settings/settings_fixture.h"
#include "ui/account/segmented_switch.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/settings_toggle.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::rowTitles;

class GeneralSettingsTest : public test::SettingsFixture {};

TEST_F(GeneralSettingsTest, DarkIsStoredAtOnce)
{
    GeneralSettings page(environment);
    page.appearanceSwitch()->segments()[2]->click();
    EXPECT_EQ(environment.settings().appearance(), AppAppearance::dark);
    EXPECT_EQ(environment.platform().defaults->value(u"appearance"_s).toString(), u"dark"_s);
}

TEST_F(GeneralSettingsTest, OpenDictationClosesSettingsAndShowsTheDictationPage)
{
    environment.setShowsSettings(true);
    GeneralSettings page(environment);
    page.openDictationButton()->click();
    EXPECT_FALSE(environment.showsSettings());
    EXPECT_EQ(environment.sidebarSelection(), SidebarSection::dictation);
    EXPECT_EQ(opens, 1);
}

TEST_F(GeneralSettingsTest, OpenAtLoginWritesAndRemovesTheEntryAndTurnsBackOnFailure)
{
    FakeLoginItem& item = *fakes.loginItem;
    item.enabled = true; // registered before the page opens
    GeneralSettings page(environment);
    SettingsToggle* toggle = page.launchAtLoginToggle();
    EXPECT_TRUE(toggle->isOn());

    toggle->click();
    EXPECT_EQ(item.disableCalls, 1);
    EXPECT_FALSE(item.enabled);
    EXPECT_FALSE(toggle->isOn());

    item.enableSucceeds = false;
    toggle->click();
    EXPECT_EQ(item.enableCalls, 1);
    EXPECT_FALSE(toggle->isOn()) << "back to the item's real state";

    item.enableSucceeds = true;
    toggle->click();
    EXPECT_TRUE(item.enabled);
    item.disableSucceeds = false;
    toggle->click();
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(GeneralSettingsTest, VersionUpdatesAndChangelog)
{
    const QVariantHash feed {{u"SUFeedURL"_s, u"https://updates.ondrila.test/feed.xml"_s},
                             {u"SUPublicEDKey"_s, u"key"_s},
                             {u"CFBundleShortVersionString"_s, u"1.2.3"_s}};
    GeneralSettings withFeed(environment, feed);
    EXPECT_EQ(withFeed.versionLabel()->text(), u"1.2.3"_s);
    EXPECT_TRUE(withFeed.checkForUpdatesButton()->isEnabled());

    GeneralSettings linux(environment, {});
    EXPECT_FALSE(linux.checkForUpdatesButton()->isEnabled());
    EXPECT_EQ(linux.versionLabel()->text(), u"?"_s);
    EXPECT_EQ(GeneralSettings::versionText({{u"CFBundleShortVersionString"_s, 3}}), u"?"_s);
    EXPECT_EQ(GeneralSettings::versionText({{u"CFBundleShortVersionString"_s, QString()}}), u"?"_s);

    const std::vector<std::pair<QString, QString>> changelogs {
        {u"https://ondrila.test"_s, u"https://ondrila.test/changelog"_s},
        {u"https://ondrila.test/"_s, u"https://ondrila.test/changelog"_s},
        {u"https://ondrila.test/app/"_s, u"https://ondrila.test/app/changelog"_s},
        {u"http://localhost:8787/site"_s, u"http://localhost:8787/site/changelog"_s},
    };
    for (const auto& [web, changelog] : changelogs)
        EXPECT_EQ(GeneralSettings::changelogURL(QUrl(web)), QUrl(changelog)) << web.toStdString();

    linux.openChangelogButton()->click();
    EXPECT_EQ(static_cast<FakeUrlOpener&>(*environment.platform().urlOpener).opened,
              QList<QUrl> {QUrl(u"http://127.0.0.1:1/changelog"_s)});
}

class ShortcutSettingsTest : public test::SettingsFixture {};

TEST_F(ShortcutSettingsTest, TheWarningRowShowsLastWhileTheKeyboardTapIsDown)
{
    ASSERT_FALSE(environment.hotkeysRunning()); // not started
    ShortcutSettings page(environment);
    EXPECT_EQ(rowTitles(*page.section()),
              (QStringList {u"Dictate"_s, u"Edit"_s, u"Ask"_s, u"Changing a shortcut needs Accessibility"_s}));
    ASSERT_NE(page.openPermissionsButton(), nullptr);

    page.openPermissionsButton()->click();
    EXPECT_EQ(environment.settingsPage(), SettingsPage::permissions);
    QSignalSpy switches(&environment, &AppEnvironment::settingsPageChanged);
    page.openPermissionsButton()->click();
    EXPECT_EQ(switches.count(), 0);

    fakes.keySource->available = true;
    environment.retryHotkeys();
    ASSERT_TRUE(environment.hotkeysRunning());
    EXPECT_EQ(rowTitles(*page.section()), (QStringList {u"Dictate"_s, u"Edit"_s, u"Ask"_s}));
    EXPECT_EQ(page.openPermissionsButton(), nullptr);
}

class SelectionSettingsTest : public test::SettingsFixture {
protected:
    SelectionSettingsTest()
    {
        auto lookup = std::make_unique<FakeApplicationLookup>();
        lookup->names = {{u"org.gnome.TextEditor"_s, u"Text Editor"_s}, {u"firefox"_s, u"Firefox"_s},
                         {u"Mail.app"_s, u"Mail.app Helper.app"_s}};
        environment.platform().applicationLookup = std::move(lookup);
    }

    QStringList offered(const SelectionSettings& page) const
    {
        QStringList names;
        for (const SelectionCandidate& candidate : page.candidates())
            names << candidate.name;
        return names;
    }
};

TEST_F(SelectionSettingsTest, AddingAndRemovingApplications)
{
    fakes.runningApplications->applications = {
        {u"org.gnome.TextEditor"_s, 10}, {u"firefox"_s, 11},   {u"alacritty"_s, 12}, {u"Zed"_s, 13},
        {u"own"_s, QCoreApplication::applicationPid()},
        {u"Mail.app"_s, 15},
    };
    SelectionSettings page(environment);
    EXPECT_EQ(rowTitles(*page.appsSection()), QStringList {u"No apps yet"_s});
    // Case-sensitive: capitals before small letters; the program itself never.
    EXPECT_EQ(offered(page), (QStringList {u"Firefox"_s, u"Mail Helper"_s, u"Text Editor"_s, u"Zed"_s, u"alacritty"_s}));

    page.addMenu()->popup(QPoint());
    const QList<QAction*> actions = page.addMenu()->actions();
    ASSERT_EQ(actions.size(), 5);
    actions[2]->trigger(); // Text Editor
    page.addMenu()->hide();
    EXPECT_EQ(environment.settings().disabledApps(), QStringList {u"org.gnome.TextEditor"_s});
    EXPECT_EQ(rowTitles(*page.appsSection()), (QStringList {u"Text Editor"_s, u"Add another app"_s}));
    EXPECT_FALSE(offered(page).contains(u"Text Editor"_s));

    page.addApplication(u"gone.Program"_s); // no longer installed
    page.addApplication(u"gone.Program"_s);
    EXPECT_EQ(rowTitles(*page.appsSection()), (QStringList {u"Text Editor"_s, u"gone.Program"_s, u"Add another app"_s}));
    EXPECT_EQ(environment.platform().defaults->value(u"disabledApps"_s).toStringList(),
              (QStringList {u"org.gnome.TextEditor"_s, u"gone.Program"_s}));

    auto* remove = static_cast<SettingsRow*>(page.appsSection()->rows()[0])->control();
    static_cast<OndrilaButton*>(remove)->click();
    EXPECT_EQ(environment.settings().disabledApps(), QStringList {u"gone.Program"_s});
    page.removeApplication(u"gone.Program"_s);
    EXPECT_EQ(rowTitles(*page.appsSection()), QStringList {u"No apps yet"_s});
}

TEST_F(SelectionSettingsTest, ThePillSwitchIsTheSetting)
{
    SelectionSettings page(environment);
    EXPECT_TRUE(page.pillToggle()->isOn());
    page.pillToggle()->click();
    EXPECT_FALSE(environment.settings().selectionPillEnabled());
    environment.settings().setSelectionPillEnabled(true);
    EXPECT_TRUE(page.pillToggle()->isOn());
}

class PermissionSettingsTest : public test::SettingsFixture {};

TEST_F(PermissionSettingsTest, GrantedRowsReadAllowedAndTheClipboardIsAllowed)
{
    fakes.accessibilityStatus->enabled = true;
    environment.permissions().refresh();
    PermissionSettings page(environment);
    ASSERT_EQ(environment.permissions().microphone(), PermissionsMonitor::MicrophonePermission::granted);
    EXPECT_TRUE(page.microphoneControl()->isGranted());
    EXPECT_TRUE(page.accessibilityControl()->isGranted());
    EXPECT_TRUE(page.inputMonitoringControl()->isGranted());
    EXPECT_EQ(page.clipboardStatus()->text(), u"Allowed"_s);
    EXPECT_EQ(page.inputMonitoringRow()->data().description, u"Notices your shortcuts in any app."_s);

    fakes.accessibilityStatus->enabled = false;
    environment.permissions().refresh();
    EXPECT_FALSE(page.accessibilityControl()->isGranted());
    page.accessibilityControl()->allowButton()->click();
    EXPECT_TRUE(fakes.accessibilityStatus->enabled) << "Allow turns the accessibility bus on";
    EXPECT_TRUE(page.accessibilityControl()->isGranted());
}

TEST_F(PermissionSettingsTest, AMissingX11SessionIsExplained)
{
    test::FakeAppPlatform waylandFakes;
    std::unique_ptr<AppPlatform> platform = waylandFakes.make();
    platform->keyboardAvailable = [] { return false; };
    AppEnvironment wayland(test::FakeAppPlatform::config(), std::move(platform));
    PermissionSettings page(wayland);
    EXPECT_FALSE(page.inputMonitoringControl()->isGranted());
    EXPECT_EQ(page.inputMonitoringRow()->data().description,
              u"Notices your shortcuts in any app. On Wayland, log out and pick an X11 session at the login screen."_s);
}

TEST_F(PermissionSettingsTest, PollsOnlyWhileShownAndNeverStopsAnotherScreensPoll)
{
    PermissionsMonitor& monitor = environment.permissions();
    {
        PermissionSettings page(environment);
        EXPECT_FALSE(monitor.isPolling());
        page.show();
        EXPECT_TRUE(monitor.isPolling());
        page.hide();
        QCoreApplication::processEvents();
        EXPECT_FALSE(monitor.isPolling());
        page.show();
        EXPECT_TRUE(monitor.isPolling());
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(monitor.isPolling()) << "a page that goes stops its poll";

    monitor.startPolling(); // the onboarding under Settings
    {
        PermissionSettings page(environment);
        page.show();
        page.hide();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(monitor.isPolling());
    monitor.stopPolling();
}

} // namespace
} // namespace ondrila
