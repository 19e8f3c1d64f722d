#include "app/settings/plan_settings_texts.h"
#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/e2e_test.h"

namespace ondrila::e2e {
namespace {

using namespace Qt::StringLiterals;

// A returning user on Pro billed monthly, the test browser as the desktop's browser: on the
// billing portal it follows "Cancel plan" back to the program.
class SettingsAccountPlanTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        renewal = QDateTime::currentDateTimeUtc().addDays(30);
        desktop.server.state().accounts.front().planId = u"pro"_s;
        desktop.server.state().userData.subscription = QJsonObject {
            {u"plan"_s, u"pro"_s},
            {u"interval"_s, u"month"_s},
            {u"status"_s, u"active"_s},
            {u"currentPeriodEnd"_s, renewal.toString(Qt::ISODate)},
            {u"cancelAtPeriodEnd"_s, false},
        };
        desktop.onboardingDone = true;
        desktop.browserSteps = QStringList {u"cancel-plan"_s};
        EndToEndTest::SetUp();
    }

    QStringList shownTexts() { return AccessibleTree(desktop.program.pid()).texts(); }

    // The rightmost showing element of this name: the page's button rather than the sidebar's row.
    bool clickOnPage(const QString& name)
    {
        std::optional<QRect> place;
        const bool found = QTest::qWaitFor(
            [&] {
                for (const QRect& rect : AccessibleTree(desktop.program.pid()).findAll(name)) {
                    if (!place || rect.x() > place->x())
                        place = rect;
                }
                return place.has_value();
            },
            EndToEndDesktop::patienceMs);
        if (found)
            desktop.input.click(place->center());
        return found;
    }

    bool portalOpened() const
    {
        return std::ranges::any_of(desktop.browserVisits(),
                                   [](const QString& visit) { return QUrl(visit).path() == u"/billing/portal"; });
    }

    QDateTime renewal;
};

TEST_F(SettingsAccountPlanTest, TheAccountAndThePlanFromSettings)
{
    const QString date = PlanSettingsTexts::longDate(renewal, QLocale());

    // The sidebar's account button opens Settings on Account.
    QString accountButton;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& text : shownTexts()) {
                if (text.startsWith(u"Account, "_s))
                    accountButton = text;
            }
            return !accountButton.isEmpty();
        },
        EndToEndDesktop::patienceMs))
        << "the main window shows no account button";
    ASSERT_TRUE(desktop.click(accountButton));
    ASSERT_TRUE(desktop.waitForShowing(u"Back to app"_s)) << "Settings did not open";
    EXPECT_TRUE(desktop.waitForText(u"Signed in as"_s)) << shownTexts().join(u", ").toStdString();
    desktop.screenshot(u"settings-account"_s);

    ASSERT_TRUE(clickOnPage(u"Plan & billing"_s));
    const QString renews = u"Pro, billed monthly. Renews "_s + date + u"."_s;
    ASSERT_TRUE(desktop.waitForText(renews)) << renews.toStdString() << " not in "
                                             << shownTexts().join(u", ").toStdString();
    desktop.screenshot(u"settings-plan-pro-monthly"_s);

    // The portal in the browser: "Cancel plan", and back to the program.
    ASSERT_TRUE(desktop.click(u"Open"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return portalOpened(); }, EndToEndDesktop::patienceMs)) << "the browser never opened the portal";
    const QString cancelled = u"Cancelled. You keep Pro until "_s + date + u"."_s;
    // The browser hands the return to a second start of the program, which passes it on.
    EXPECT_TRUE(desktop.waitForText(cancelled, 30000))
        << cancelled.toStdString() << " not in " << shownTexts().join(u", ").toStdString();
    EXPECT_EQ(desktop.server.state().userData.subscription->value(u"status"_s).toString(), u"canceling"_s);
    desktop.screenshot(u"settings-plan-cancelled"_s);

    // The picker over Settings, and Escape closes only the picker.
    ASSERT_TRUE(desktop.click(u"Change Plan"_s));
    const auto pickerShows = [&] {
        const QStringList texts = shownTexts();
        return texts.contains(u"Change your plan"_s) || texts.contains(u"Upgrade your plan"_s);
    };
    EXPECT_TRUE(QTest::qWaitFor(pickerShows, EndToEndDesktop::patienceMs)) << "the plans did not open";
    EXPECT_TRUE(desktop.waitForShowing(u"Back to app"_s, 0));
    desktop.screenshot(u"settings-plan-picker"_s);
    desktop.input.tap("Escape");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pickerShows(); }, EndToEndDesktop::patienceMs)) << "Escape left the plans open";
    ASSERT_TRUE(desktop.waitForShowing(u"Back to app"_s, 0)) << "Escape closed Settings too";

    // Signing out closes Settings; the window asks to sign in again.
    ASSERT_TRUE(desktop.click(u"Account"_s));
    ASSERT_TRUE(desktop.click(u"Sign Out"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !AccessibleTree(desktop.program.pid()).find(u"Back to app"_s); }, EndToEndDesktop::patienceMs))
        << "Settings stayed open";
    EXPECT_TRUE(desktop.waitForText(u"Welcome back"_s)) << shownTexts().join(u", ").toStdString();
    desktop.screenshot(u"settings-signed-out"_s);
}

} // namespace
} // namespace ondrila::e2e
