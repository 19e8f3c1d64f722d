// Pictures of the Settings sheet, light and dark, in build/pictures/settings/: its four pages,
// Shortcuts with the Accessibility warning, Selection with two applications, and the sidebar for
// "mic" and for a query that matches nothing.

#include "app/input/permissions_monitor.h"
#include "app/settings/search_field.h"
#include "app/settings/settings_sidebar.h"
#include "app/settings/settings_view.h"
#include "platform/desktop/fake/fake_application_lookup.h"
#include "tests/app/settings/settings_fixture.h"
#include "tests/app/settings/settings_pictures.h"

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

class SettingsPicturesTest : public test::SettingsFixture {
protected:
    bool save(const QString& name, SettingsPage page, const QString& query = {})
    {
        return test::saveSettingsPictures(environment, name, page,
                                          [&](SettingsView& view) { view.sidebar().searchField()->setText(query); });
    }
};

TEST_F(SettingsPicturesTest, ThePagesAndTheSidebar)
{
    // Before the keyboard tap starts, without the accessibility bus.
    EXPECT_TRUE(save(u"shortcuts-warning"_s, SettingsPage::shortcuts));
    EXPECT_TRUE(save(u"permissions-missing"_s, SettingsPage::permissions));

    fakes.keySource->available = true;
    environment.retryHotkeys();
    fakes.accessibilityStatus->enabled = true;
    environment.permissions().refresh();
    EXPECT_TRUE(save(u"general"_s, SettingsPage::general));
    EXPECT_TRUE(save(u"shortcuts"_s, SettingsPage::shortcuts));
    EXPECT_TRUE(save(u"selection"_s, SettingsPage::selection));
    EXPECT_TRUE(save(u"permissions"_s, SettingsPage::permissions));
    EXPECT_TRUE(save(u"sidebar-mic"_s, SettingsPage::audio, u"mic"_s));
    EXPECT_TRUE(save(u"sidebar-no-match"_s, SettingsPage::audio, u"xyz"_s));

    auto lookup = std::make_unique<FakeApplicationLookup>();
    lookup->names = {{u"org.gnome.TextEditor"_s, u"Text Editor"_s}, {u"firefox"_s, u"Firefox"_s}};
    environment.platform().applicationLookup = std::move(lookup);
    environment.settings().setDisabledApps({u"org.gnome.TextEditor"_s, u"firefox"_s});
    EXPECT_TRUE(save(u"selection-two-apps"_s, SettingsPage::selection));
}

} // namespace
} // namespace ondrila
