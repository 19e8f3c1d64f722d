#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/e2e_test.h"
#include "tests/platform/audio/pulse/pulse_test_server.h"

namespace ondrila::e2e {
namespace {

using namespace Qt::StringLiterals;

// A returning user, signed in, in the Settings sheet of the main window.
class SettingsAudioHistoryTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        EndToEndTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(desktop.waitForShowing(u"Home"_s, 10000)) << shown().toStdString();
        ASSERT_TRUE(desktop.click(u"Settings"_s)) << "the main window's gear is not showing";
        ASSERT_TRUE(desktop.waitForShowing(u"Back to app"_s)) << "Settings did not open";
    }

    QString shown() { return AccessibleTree(desktop.program.pid()).texts().join(u'|'); }

    // Opens the menu of a row: the rightmost element of that name is the row's control, left of
    // it are the row's title (and the section's).
    bool openMenu(const QString& name)
    {
        QList<QRect> places;
        if (!QTest::qWaitFor([&] { return !(places = AccessibleTree(desktop.program.pid()).findAll(name)).isEmpty(); },
                             5000))
            return false;
        const QRect control = *std::ranges::max_element(places, {}, [](const QRect& place) { return place.right(); });
        desktop.input.click(control.center());
        QTest::qWait(500); // the menu opens
        return true;
    }
};

TEST_F(SettingsAudioHistoryTest, AShorterRetentionAskedAndConfirmedReachesTheServer)
{
    ASSERT_EQ(desktop.server.state().userData.historyRetention, u"forever"_s);
    ASSERT_TRUE(desktop.click(u"History & privacy"_s));
    ASSERT_TRUE(desktop.waitForShowing(u"Delete…"_s)) << shown().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.isEnabled(u"Delete…"_s); }, 5000));

    ASSERT_TRUE(openMenu(u"Keep history"_s));
    desktop.input.tap("Up"); // from Forever past 1 year
    desktop.input.tap("Up");
    desktop.input.tap("Return");
    ASSERT_TRUE(desktop.waitForText(u"Keep history for 1 month?"_s)) << shown().toStdString();
    desktop.screenshot(u"settings-history-shorter"_s);
    EXPECT_EQ(desktop.server.state().userData.historyRetention, u"forever"_s) << "saved before it was confirmed";

    ASSERT_TRUE(desktop.click(u"Delete Older Items"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.server.state().userData.historyRetention == u"month"_s; }, 5000))
        << desktop.server.state().userData.historyRetention.toStdString();
}

TEST_F(SettingsAudioHistoryTest, TheMicrophoneTestHearsTheVirtualMicrophoneAndListsANewSource)
{
    ASSERT_TRUE(desktop.click(u"Audio"_s));
    ASSERT_TRUE(desktop.click(u"Test"_s)) << shown().toStdString();
    ASSERT_TRUE(desktop.waitForText(u"Talk normally for a few seconds."_s)) << shown().toStdString();
    {
        const test::ToneFeeder tone(u"micsink"_s);
        EXPECT_TRUE(desktop.waitForText(u"We can hear you."_s, 10000)) << shown().toStdString();
    }
    desktop.screenshot(u"settings-audio-heard"_s);

    const test::TestSource plugged; // "Test Microphone", while the page shows
    ASSERT_TRUE(openMenu(u"Microphone"_s));
    EXPECT_TRUE(desktop.waitForText(u"Test Microphone"_s)) << shown().toStdString();
    desktop.screenshot(u"settings-audio-new-source"_s);
    desktop.input.tap("Escape"); // closes the menu
    EXPECT_TRUE(desktop.waitForShowing(u"Stop"_s)) << "the new source stopped the test";
}

} // namespace
} // namespace ondrila::e2e
