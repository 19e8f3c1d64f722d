#include "app/shell/status_banners.h"

#include "app/input/permissions_monitor.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "app/shell/status_banner_row.h"
#include "tests/app/shell/fake_app_platform.h"
#include "ui/design/ondrila_button.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

class StatusBannersTest : public testing::Test {
protected:
    StatusBannersTest()
        : environment(test::FakeAppPlatform::config(), fakes.make())
    {
        environment.settings().setHasCompletedOnboarding(true);
    }

    QStringList texts(const StatusBanners& banners) const
    {
        QStringList found;
        for (const StatusBannerRow* row : banners.rows())
            found.append(row->banner().text);
        return found;
    }

    // Clicks the button of the banner with this text.
    void clickButtonOf(const StatusBanners& banners, const QString& text)
    {
        for (StatusBannerRow* row : banners.rows()) {
            if (row->banner().text == text && row->button()) {
                QTest::mouseClick(row->button(), Qt::LeftButton, {}, row->button()->rect().center());
                return;
            }
        }
        ADD_FAILURE() << "no button on " << text.toStdString();
    }

    test::FakeAppPlatform fakes;
    AppEnvironment environment;
    const QString setup = u"Ondrila still needs microphone and Accessibility access to work in other apps."_s;
    const QString paused = u"Ondrila is paused."_s;
    const QString shortcuts = u"Ondrila couldn't start listening for your shortcuts."_s;
};

TEST_F(StatusBannersTest, DISABLED_FollowsTheEnvironmentInSlotOrder)
{
    StatusBanners banners(environment);
    EXPECT_EQ(texts(banners), QStringList {setup}); // signed out, so not ready

    environment.settings().setIsPaused(true);
    fakes.accessibilityStatus->enabled = true;
    environment.permissions().refresh();
    environment.checkHotkeys(); // the tap is up
    EXPECT_EQ(texts(banners), (QStringList {setup, paused}));

    fakes.keySource->available = false;
    environment.retryHotkeys();
    EXPECT_EQ(texts(banners), (QStringList {setup, paused, shortcuts}));
    ASSERT_EQ(banners.rows().size(), 3u);
    EXPECT_EQ(banners.rows()[2]->button()->data().title, u"Retry"_s);
}

TEST_F(StatusBannersTest, DISABLED_ResumeAndRetryActOnTheEnvironment)
{
    environment.settings().setIsPaused(true);
    fakes.accessibilityStatus->enabled = true;
    environment.permissions().refresh();
    fakes.keySource->available = false;
    environment.retryHotkeys();
    StatusBanners banners(environment);
    banners.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&banners));

    clickButtonOf(banners, paused);
    EXPECT_FALSE(environment.settings().isPaused());

    const int starts = fakes.keySource->starts;
    clickButtonOf(banners, shortcuts); // fails again: the banner stays
    EXPECT_EQ(fakes.keySource->starts, starts + 1);
    EXPECT_TRUE(texts(banners).contains(shortcuts));

    fakes.keySource->available = true;
    clickButtonOf(banners, shortcuts);
    EXPECT_TRUE(environment.hotkeysRunning());
    EXPECT_FALSE(texts(banners).contains(shortcuts));
}

TEST_F(StatusBannersTest, FinishSetupStoresThreePreferencesInOrder)
{
    AppSettings& settings = environment.settings();
    settings.setOnboardingStep(u"shortcuts"_s);
    QStringList changes;
    QObject::connect(&settings, &AppSettings::setupAccessOnlyChanged, [&] { changes.append(u"setupAccessOnly"_s); });
    QObject::connect(&settings, &AppSettings::onboardingStepChanged, [&] { changes.append(u"onboardingStep"_s); });
    QObject::connect(&settings, &AppSettings::hasCompletedOnboardingChanged,
                     [&] { changes.append(u"hasCompletedOnboarding"_s); });

    StatusBanners::perform(environment, StatusBanner::Action::finishSetup);
    EXPECT_EQ(changes, (QStringList {u"setupAccessOnly"_s, u"onboardingStep"_s, u"hasCompletedOnboarding"_s}));

    environment.platform().defaults->sync();
    QSettings store(fakes.dir.filePath(u"settings.json"_s), jsonSettingsFormat());
    const AppSettings fresh(store, *environment.platform().keyboardLayouts);
    EXPECT_TRUE(fresh.setupAccessOnly());
    EXPECT_EQ(fresh.onboardingStep(), std::nullopt);
    EXPECT_FALSE(fresh.hasCompletedOnboarding());
}

} // namespace
} // namespace ondrila
