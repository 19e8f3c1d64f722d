// Pictures of the Account and Plan & billing pages in the Settings sheet, light and dark, in
// build/pictures/settings/: Account signed in, in developer mode and signed out; Plan on Free at
// the week's limit, on Pro billed yearly, after a failed payment, and while the account loads.

#include "app/settings/account_settings.h"
#include "app/settings/settings_view.h"
#include "tests/app/account/billing_model_fixture.h"
#include "tests/app/settings/signed_in_settings_fixture.h"
#include "tests/ui/support/render.h"

#include <QDir>
#include <QTest>
#include <QTimeZone>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Status = SubscriptionInfo::Status;

const QDir folder(QStringLiteral(ONDRILA_PICTURES_DIR "/settings"));

QDateTime noon(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc());
}

class AccountPlanPicturesTest : public test::SignedInSettingsFixture {
protected:
    AccountPlanPicturesTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~AccountPlanPicturesTest() override { QLocale::setDefault(QLocale::system()); }

    // The sheet of `graph` on `page`, after `prepare` has had it on screen.
    static bool save(const QString& name, AppEnvironment& graph, SettingsPage page,
                     const std::function<void(SettingsView&)>& prepare = {})
    {
        folder.mkpath(QStringLiteral("."));
        graph.setSettingsPage(page);
        bool saved = true;
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            SettingsView view(graph);
            test::render(view, {.appearance = appearance});
            view.show();
            if (!QTest::qWaitForWindowExposed(&view))
                return false;
            if (prepare)
                prepare(view);
            QTest::qWait(100); // the layout settles
            const QString file = folder.filePath(name + (appearance == Appearance::dark ? u"-dark.png"_s : u"-light.png"_s));
            saved = test::render(view, {.appearance = appearance}).save(file) && saved;
        }
        return saved;
    }
};

TEST_F(AccountPlanPicturesTest, AccountThreeWays)
{
    MeResponse me = test::account(Plan::pro);
    me.profile.displayName = u"Ada Lovelace"_s;
    environment.auth().setMe(me);
    EXPECT_TRUE(save(u"account-signed-in"_s, environment, SettingsPage::account));
    EXPECT_TRUE(save(u"account-developer"_s, environment, SettingsPage::account, [](SettingsView& view) {
        static_cast<AccountSettings*>(view.page())->setData({AuthModel::Status::Kind::developer, u"Demo mode"_s});
    }));

    test::FakeAppPlatform signedOutFakes;
    AppEnvironment signedOut(test::FakeAppPlatform::config(), signedOutFakes.make());
    EXPECT_TRUE(save(u"account-signed-out"_s, signedOut, SettingsPage::account));
}

TEST_F(AccountPlanPicturesTest, PlanFourWays)
{
    EXPECT_TRUE(save(u"plan-loading"_s, environment, SettingsPage::plan));

    MeResponse free = test::account(Plan::free);
    free.usage = {.words = 2000, .limit = 2000, .resetsAt = noon(2026, 3, 9)};
    environment.auth().setMe(free);
    EXPECT_TRUE(save(u"plan-free-limit"_s, environment, SettingsPage::plan));

    environment.auth().setMe(test::account(
        Plan::pro, SubscriptionInfo {PaidPlan::pro, BillingInterval::year, Status::active, noon(2027, 3, 4), false}));
    EXPECT_TRUE(save(u"plan-pro-yearly"_s, environment, SettingsPage::plan));

    MeResponse pastDue = test::account(
        Plan::free, SubscriptionInfo {PaidPlan::hobby, BillingInterval::month, Status::pastDue, noon(2026, 3, 4), false});
    pastDue.usage = {.words = 640, .limit = 2000, .resetsAt = noon(2026, 3, 9)};
    environment.auth().setMe(pastDue);
    EXPECT_TRUE(save(u"plan-past-due"_s, environment, SettingsPage::plan));
}

} // namespace
} // namespace ondrila
