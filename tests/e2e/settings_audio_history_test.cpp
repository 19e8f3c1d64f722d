#include "app/settings/audio_settings_texts.h"
#include "app/settings/history_settings_texts.h"
#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/e2e_test.h"
#include "tests/platform/audio/pulse/pulse_test_server.h"

namespace ondrila::e2e {
namespace {

using namespace Qt::StringLiterals;

const QString keepHistoryDescription = HistorySettingsTexts::keepHistoryDescription();

// A returning user, signed in, in the Settings sheet of the main window.
class SettingsAudioHistoryTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        EndToEndTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(desktop.waitForShowing(u"Home"_s, EndToEndDesktop::patienceMs)) << shown().toStdString();
        ASSERT_TRUE(desktop.click(u"Settings"_s)) << "the main window's gear is not showing";
        ASSERT_TRUE(desktop.waitForShowing(u"Back to app"_s)) << "Settings did not open";
    }

    QString shown() { return AccessibleTree(desktop.program.pid()).texts().join(u'|'); }

    // Opens the menu of a settings row, until it lists `item`: the menu sits at the row's
    // trailing edge (where `trailing`, a button of the same section, ends), halfway down the
    // row's title and description.
    bool openMenu(const QString& title, const QString& description, const QString& trailing, const QString& item)
    {
        std::optional<QRect> titlePlace;
        std::optional<QRect> descriptionPlace;
        std::optional<QRect> trailingPlace;
        const bool found = QTest::qWaitFor(
            [&] {
                const AccessibleTree tree(desktop.program.pid());
                descriptionPlace = tree.find(description);
                trailingPlace = tree.find(trailing);
                titlePlace.reset();
                for (const QRect& place : tree.findAll(title)) {
                    if (descriptionPlace && place.bottom() <= descriptionPlace->top())
                        titlePlace = place; // the last one above: the row's, not the section's
                }
                return titlePlace && descriptionPlace && trailingPlace;
            },
            EndToEndDesktop::patienceMs);
        if (!found)
            return false;
        const QPoint at(trailingPlace->right() - 20, (titlePlace->top() + descriptionPlace->bottom()) / 2);
        for (int attempt = 0; attempt < 3; ++attempt) { // a click just as the page settles may open nothing
            desktop.input.click(at);
            if (desktop.waitForShowing(item, 2000))
                return true;
        }
        return false;
    }
};

TEST_F(SettingsAudioHistoryTest, AShorterRetentionAskedAndConfirmedReachesTheServer)
{
    ASSERT_EQ(desktop.server.state().userData.historyRetention, u"forever"_s);
    ASSERT_TRUE(desktop.click(u"History & privacy"_s));
    ASSERT_TRUE(desktop.waitForShowing(u"Delete…"_s)) << shown().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.isEnabled(u"Delete…"_s); }, EndToEndDesktop::patienceMs));

    ASSERT_TRUE(openMenu(u"Keep history"_s, keepHistoryDescription, u"Delete…"_s, u"1 month"_s));
    ASSERT_TRUE(desktop.click(u"1 month"_s));
    ASSERT_TRUE(desktop.waitForText(u"Keep history for 1 month?"_s)) << shown().toStdString();
    desktop.screenshot(u"settings-history-shorter"_s);
    EXPECT_EQ(desktop.server.state().userData.historyRetention, u"forever"_s) << "saved before it was confirmed";

    ASSERT_TRUE(desktop.click(u"Delete Older Items"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.server.state().userData.historyRetention == u"month"_s; }, EndToEndDesktop::patienceMs))
        << desktop.server.state().userData.historyRetention.toStdString();
}

TEST_F(SettingsAudioHistoryTest, TheMicrophoneTestHearsTheVirtualMicrophoneAndListsANewSource)
{
    ASSERT_TRUE(desktop.click(u"Audio"_s));
    ASSERT_TRUE(desktop.click(u"Test"_s)) << shown().toStdString();
    ASSERT_TRUE(desktop.waitForText(u"Talk normally for a few seconds."_s)) << shown().toStdString();
    {
        const test::ToneFeeder tone(u"micsink"_s);
        EXPECT_TRUE(desktop.waitForText(u"We can hear you."_s, EndToEndDesktop::patienceMs))
            << shown().toStdString() << (desktop.program.process().state() == QProcess::NotRunning ? " (it crashed)" : "");
    }
    desktop.screenshot(u"settings-audio-heard"_s);

    const test::TestSource plugged; // "Test Microphone", while the page shows
    EXPECT_TRUE(openMenu(u"Microphone"_s, AudioSettingsTexts::microphoneDescription(), u"Stop"_s, u"Test Microphone"_s))
        << shown().toStdString();
    desktop.screenshot(u"settings-audio-new-source"_s);
    desktop.input.tap("Escape"); // closes the menu
    EXPECT_TRUE(desktop.waitForShowing(u"Stop"_s)) << "the new source stopped the test";
}

} // namespace
} // namespace ondrila::e2e
