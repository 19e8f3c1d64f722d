#include "app/settings/account_settings.h"
#include "app/settings/plan_settings.h"
#include "app/settings/settings_view.h"
#include "tests/app/settings/section_texts.h"
#include "tests/app/settings/signed_in_settings_fixture.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"

#include <QApplication>
#include <QLabel>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::Headings;
using test::headings;
using test::rowTitles;

class AccountSettingsTest : public test::SignedInSettingsFixture {};

TEST_F(AccountSettingsTest, SignedInShowsTheAccountAndLeadsToPlanAndBillingInTheSameSheet)
{
    environment.setSettingsPage(SettingsPage::account);
    SettingsView view(environment);
    auto* page = qobject_cast<AccountSettings*>(view.page());
    ASSERT_NE(page, nullptr);

    ASSERT_EQ(page->sections().size(), 2u);
    const SettingsSection& account = *page->sections()[0];
    EXPECT_EQ(account.data().title, u"Account"_s);
    EXPECT_EQ(account.data().footer, std::nullopt);
    EXPECT_EQ(rowTitles(account), (QStringList {u"Signed in as"_s, u"Plan"_s}));
    const SettingsSection& signOut = *page->sections()[1];
    EXPECT_EQ(headings(signOut), Headings {});
    EXPECT_EQ(rowTitles(signOut), QStringList {u"Sign out"_s});
    EXPECT_EQ(static_cast<SettingsRow*>(signOut.rows()[0])->data().description,
              u"Sign out of Ondrila on this computer."_s);
    EXPECT_EQ(page->signOutButton()->data().role, ButtonRole::destructive);
    EXPECT_EQ(page->signInButton(), nullptr);

    // The e-mail until the profile gives a name; either can be selected and copied.
    EXPECT_EQ(page->accountLabel()->text(), u"ada@ondrila.test"_s);
    EXPECT_TRUE(page->accountLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
    MeResponse me;
    me.profile.displayName = u"Ada & Co"_s;
    environment.auth().setMe(me);
    EXPECT_EQ(page->accountLabel()->text(), u"Ada & Co"_s);
    EXPECT_EQ(page->accountLabel()->textFormat(), Qt::PlainText);

    ASSERT_EQ(page->planButton()->data().title, u"Plan & billing"_s);
    page->planButton()->click();
    EXPECT_EQ(environment.settingsPage(), SettingsPage::plan);
    EXPECT_NE(qobject_cast<PlanSettings*>(view.page()), nullptr);
}

TEST_F(AccountSettingsTest, SignOutAsksNothingAndClosesSettings)
{
    environment.start();
    environment.setShowsSettings(true);
    AccountSettings page(environment);
    page.signOutButton()->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(environment.auth().status().kind, AuthModel::Status::Kind::signedOut);
    EXPECT_FALSE(environment.showsSettings());
    EXPECT_NE(page.signInButton(), nullptr) << "the page follows the account";
}

TEST(AccountSettingsStatesTest, DeveloperModeShowsItsLabelAndSignedOutOnlyClosesSettings)
{
    struct Row {
        const char* name;
        AccountSettings::Data data;
        QStringList titles;
        bool signIn;
    };
    const std::vector<Row> rows {
        {"developer", {AuthModel::Status::Kind::developer, u"Demo mode"_s}, {u"Mode"_s}, false},
        {"not configured", {AuthModel::Status::Kind::notConfigured, u"Not signed in"_s}, {u"Not signed in"_s}, true},
        {"signed out", {AuthModel::Status::Kind::signedOut, u"Not signed in"_s}, {u"Not signed in"_s}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int plans = 0;
        int signOuts = 0;
        int closes = 0;
        AccountSettings page(row.data, {.showPlan = [&] { ++plans; },
                                        .signOut = [&] { ++signOuts; },
                                        .closeSettings = [&] { ++closes; }});
        ASSERT_EQ(page.sections().size(), 1u);
        EXPECT_EQ(headings(*page.sections()[0]), (Headings {u"Account"_s, std::nullopt}));
        EXPECT_EQ(rowTitles(*page.sections()[0]), row.titles);
        EXPECT_EQ(page.planButton(), nullptr);
        EXPECT_EQ(page.signOutButton(), nullptr);
        ASSERT_EQ(page.signInButton() != nullptr, row.signIn);
        if (row.signIn) {
            EXPECT_EQ(static_cast<SettingsRow*>(page.sections()[0]->rows()[0])->data().description,
                      u"Sign in to dictate, edit and ask."_s);
            page.signInButton()->click();
            EXPECT_EQ(closes, 1);
        } else {
            EXPECT_EQ(page.accountLabel()->text(), u"Demo mode"_s);
            EXPECT_EQ(page.findChildren<QAbstractButton*>().size(), 0);
        }
        EXPECT_EQ(plans + signOuts, 0);
    }
}

} // namespace
} // namespace ondrila
