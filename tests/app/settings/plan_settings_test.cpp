#include "app/settings/plan_settings.h"
#include "app/settings/plan_settings_texts.h"

#include "core/api/api_error.h"
#include "tests/app/account/billing_model_fixture.h"
#include "tests/app/settings/section_texts.h"
#include "ui/account/plan_badge.h"
#include "ui/account/progress_spinner.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/text_label.h"

#include <QTimeZone>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::Headings;
using test::headings;
using test::rowTitles;
using namespace std::chrono_literals;
using Operation = test::FakeOndrilaAPI::Operation;
using Status = SubscriptionInfo::Status;

const QLocale english(QLocale::English, QLocale::UnitedStates);

// Noon UTC: the same calendar day in every time zone a test machine has.
QDateTime atNoon(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc());
}

MeResponse subscribedTo(Plan plan, PaidPlan paid, BillingInterval interval, Status status,
                        std::optional<QDateTime> end = atNoon(2026, 3, 4))
{
    MeResponse me = test::account(plan, SubscriptionInfo {paid, interval, status, end, false});
    return me;
}

MeResponse freeWith(std::optional<qint64> limit, qint64 words = 0)
{
    MeResponse me = test::account(Plan::free);
    me.usage = Usage {.words = words, .limit = limit, .resetsAt = std::nullopt};
    return me;
}

TEST(PlanSettingsTextsTest, TheStatusSentence)
{
    struct Row {
        const char* name;
        MeResponse me;
        std::optional<qint64> freeWeeklyWords;
        QString sentence;
    };
    const std::vector<Row> rows {
        {"active yearly Pro", subscribedTo(Plan::pro, PaidPlan::pro, BillingInterval::year, Status::active), 2000,
         u"Pro, billed yearly. Renews March 4, 2026."_s},
        {"active monthly Hobby without an end",
         subscribedTo(Plan::hobby, PaidPlan::hobby, BillingInterval::month, Status::active, std::nullopt), 2000,
         u"Hobby, billed monthly. Renews soon."_s},
        {"canceling", subscribedTo(Plan::pro, PaidPlan::pro, BillingInterval::month, Status::canceling), 2000,
         u"Cancelled. You keep Pro until March 4, 2026."_s},
        {"canceling without an end",
         subscribedTo(Plan::hobby, PaidPlan::hobby, BillingInterval::year, Status::canceling, std::nullopt), 2000,
         u"Cancelled. You keep Hobby until soon."_s},
        {"past due", subscribedTo(Plan::free, PaidPlan::hobby, BillingInterval::month, Status::pastDue), 2000,
         u"Your last payment didn't go through, so you're on Free. Update your card in Manage billing to get Hobby back."_s},
        {"ended", subscribedTo(Plan::free, PaidPlan::pro, BillingInterval::year, Status::ended), 2000,
         u"Your Pro plan has ended. You're on Free."_s},
        {"free with a limit", freeWith(2500), 2000, u"2,500 words a week, every feature. Starts over each Monday."_s},
        {"free without a limit: the catalogue's words", freeWith(std::nullopt), 2000,
         u"2,000 words a week, every feature. Starts over each Monday."_s},
        {"neither", freeWith(std::nullopt), 0, u"1,000 words a week, every feature. Starts over each Monday."_s},
        {"no catalogue", freeWith(std::nullopt), std::nullopt,
         u"1,000 words a week, every feature. Starts over each Monday."_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PlanSettingsTexts::status(row.me, row.freeWeeklyWords, english), row.sentence);
    }
}

TEST(PlanSettingsTextsTest, UpgradeUsageAndDates)
{
    EXPECT_EQ(PlanSettingsTexts::upgradeDescription(20000, english),
              u"Hobby for 20,000 words a week, or Pro for unlimited. Monthly or yearly."_s);
    for (const std::optional<qint64> lacking : {std::optional<qint64>(), std::optional<qint64>(0)}) {
        EXPECT_EQ(PlanSettingsTexts::upgradeDescription(lacking, english),
                  u"Hobby for 6,000 words a week, or Pro for unlimited. Monthly or yearly."_s);
    }

    Usage usage {.words = 1234, .limit = 2000, .resetsAt = std::nullopt};
    EXPECT_EQ(PlanSettingsTexts::usageNote(usage, english), u"Dictation words plus AI results."_s);
    EXPECT_EQ(PlanSettingsTexts::wordCount(usage, english), u"1,234 of 2,000"_s);
    usage.resetsAt = atNoon(2026, 3, 9);
    EXPECT_EQ(PlanSettingsTexts::usageNote(usage, english), u"Dictation words plus AI results. Starts over on Monday."_s);
    EXPECT_EQ(PlanSettingsTexts::usageNote(usage, QLocale(QLocale::German, QLocale::Germany)),
              u"Dictation words plus AI results. Starts over on Montag."_s);

    EXPECT_EQ(PlanSettingsTexts::longDate(atNoon(2026, 3, 4), QLocale(QLocale::German, QLocale::Germany)),
              u"4. März 2026"_s);
    EXPECT_EQ(PlanSettingsTexts::longDate(atNoon(2026, 12, 31), QLocale(QLocale::English, QLocale::UnitedKingdom)),
              u"31 December 2026"_s);
}

// The page over a signed-in account in developer mode, in United States English.
class PlanSettingsTest : public test::BillingModelFixture {
protected:
    std::unique_ptr<PlanSettings> page() { return std::make_unique<PlanSettings>(*auth, *model, english); }

};

TEST_F(PlanSettingsTest, SignedOutOnlyAsksToSignIn)
{
    AuthModel signedOut(session, api, true, std::nullopt, [](const QUrl&) { return true; });
    ASSERT_FALSE(signedOut.isSignedIn());
    BillingModel billing(api, signedOut, [](const QUrl&) { return true; });
    const PlanSettings view(signedOut, billing, english);
    ASSERT_EQ(view.sections().size(), 1u);
    EXPECT_EQ(headings(*view.sections()[0]), (Headings {u"Plan"_s, std::nullopt}));
    EXPECT_EQ(rowTitles(*view.sections()[0]), QStringList {u"Sign in first"_s});
    EXPECT_EQ(view.findChildren<QAbstractButton*>().size(), 0);
}

TEST_F(PlanSettingsTest, LoadingUntilTheAccountArrives)
{
    auth->setMe(std::nullopt);
    const auto view = page();
    ASSERT_EQ(view->sections().size(), 1u);
    EXPECT_EQ(headings(*view->sections()[0]), (Headings {u"Plan"_s, std::nullopt}));
    EXPECT_EQ(view->findChildren<ProgressSpinner*>().size(), 1);
    EXPECT_EQ(view->findChildren<QAbstractButton*>().size(), 0);
    const QList<QLabel*> labels = view->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](QLabel* label) { return label->text() == u"Loading your plan"_s; }));

    auth->setMe(test::account(Plan::free));
    EXPECT_NE(view->badge(), nullptr) << "the plan shows once the account arrives";
}

TEST_F(PlanSettingsTest, FreeAtTheLimitShowsTheCountInAmberAndNoBilling)
{
    MeResponse me = freeWith(2000, 2000);
    me.usage.resetsAt = atNoon(2026, 3, 9);
    setAccount(me);
    const auto view = page();
    ASSERT_EQ(view->sections().size(), 1u) << "no Billing section without a subscription";
    const SettingsSection& plan = *view->sections()[0];
    EXPECT_EQ(plan.data().title, u"Plan"_s);
    EXPECT_EQ(plan.data().footer, u"Every feature is on Free. Paid plans add words and, on Pro, priority speed."_s);
    EXPECT_EQ(rowTitles(plan), (QStringList {u"Current plan"_s, u"Words this week"_s, u"Upgrade"_s}));
    EXPECT_EQ(view->badge()->plan(), Plan::free);
    EXPECT_EQ(view->currentPlanRow()->data().description,
              u"2,000 words a week, every feature. Starts over each Monday."_s);
    EXPECT_EQ(static_cast<SettingsRow*>(plan.rows()[1])->data().description,
              u"Dictation words plus AI results. Starts over on Monday."_s);
    EXPECT_EQ(view->wordCount()->text(), u"2,000 of 2,000"_s);
    EXPECT_EQ(static_cast<TextLabel*>(view->wordCount())->tint(), OndrilaColor::amber);
    EXPECT_EQ(static_cast<SettingsRow*>(plan.rows()[2])->data().description,
              u"Hobby for 20,000 words a week, or Pro for unlimited. Monthly or yearly."_s)
        << "Hobby's words from the catalogue";
    EXPECT_EQ(view->plansButton()->data().title, u"See Plans"_s);
    view->plansButton()->click();
    EXPECT_TRUE(model->showsPicker());
}

TEST_F(PlanSettingsTest, TheCountIsAmberOnlyOnceTheLimitIsReached)
{
    struct Row {
        qint64 words;
        std::optional<qint64> limit;
        bool shown;
        bool amber;
    };
    for (const Row& row : {Row {1999, 2000, true, false}, Row {2000, 2000, true, true}, Row {2600, 2000, true, true},
                           Row {0, 0, true, false}, Row {500, std::nullopt, false, false}}) {
        SCOPED_TRACE(row.words);
        setAccount(freeWith(row.limit, row.words));
        const auto view = page();
        ASSERT_EQ(view->wordCount() != nullptr, row.shown);
        if (row.shown) {
            EXPECT_EQ(static_cast<TextLabel*>(view->wordCount())->tint().has_value(), row.amber);
        }
    }
}

TEST_F(PlanSettingsTest, TheAllowancesComeFromTheCatalogueUnlessItLacksThem)
{
    setAccount(freeWith(std::nullopt));
    const auto view = page();
    const auto texts = [&] {
        return QStringList {view->currentPlanRow()->data().description.value_or(QString()),
                            static_cast<SettingsRow*>(view->sections()[0]->rows().back())->data().description.value_or(QString())};
    };
    EXPECT_EQ(texts(), (QStringList {u"2,000 words a week, every feature. Starts over each Monday."_s,
                                     u"Hobby for 20,000 words a week, or Pro for unlimited. Monthly or yearly."_s}));

    PlanCatalog catalog = PlanCatalog::fallback();
    catalog.free.weeklyWords = 3000;
    catalog.plans[0].weeklyWords = 15000;
    ASSERT_EQ(catalog.plans[0].id, PaidPlan::hobby);
    model->plans().setCatalog(catalog);
    EXPECT_EQ(texts(), (QStringList {u"3,000 words a week, every feature. Starts over each Monday."_s,
                                     u"Hobby for 15,000 words a week, or Pro for unlimited. Monthly or yearly."_s}));

    model->plans().setCatalog(PlanCatalog::builtIn());
    EXPECT_EQ(texts(), (QStringList {u"1,000 words a week, every feature. Starts over each Monday."_s,
                                     u"Hobby for 6,000 words a week, or Pro for unlimited. Monthly or yearly."_s}));
}

TEST_F(PlanSettingsTest, ProYearlyHasNoFooterAndABillingSection)
{
    setAccount(subscribedTo(Plan::pro, PaidPlan::pro, BillingInterval::year, Status::active));
    const auto view = page();
    ASSERT_EQ(view->sections().size(), 2u);
    const SettingsSection& plan = *view->sections()[0];
    EXPECT_EQ(headings(plan), (Headings {u"Plan"_s, std::nullopt}));
    EXPECT_EQ(rowTitles(plan), (QStringList {u"Current plan"_s, u"Change plan"_s}));
    EXPECT_EQ(view->currentPlanRow()->data().description, u"Pro, billed yearly. Renews March 4, 2026."_s);
    EXPECT_EQ(view->badge()->plan(), Plan::pro);
    EXPECT_EQ(view->plansButton()->data().title, u"Change Plan"_s);
    EXPECT_EQ(headings(*view->sections()[1]), (Headings {u"Billing"_s, std::nullopt}));
    EXPECT_EQ(rowTitles(*view->sections()[1]), QStringList {u"Manage billing"_s});
    EXPECT_EQ(view->openButton()->data().title, u"Open"_s);
    EXPECT_TRUE(view->openButton()->isEnabled());

    view->plansButton()->click();
    EXPECT_TRUE(model->showsPicker());
    EXPECT_EQ(windowOpened, 1);
}

TEST_F(PlanSettingsTest, PastDueHobbyOnFreeShowsFreeAndTheBillingSection)
{
    setAccount(subscribedTo(Plan::free, PaidPlan::hobby, BillingInterval::month, Status::pastDue));
    const auto view = page();
    EXPECT_EQ(view->badge()->plan(), Plan::free);
    EXPECT_EQ(view->plansButton()->data().title, u"See Plans"_s);
    ASSERT_EQ(view->sections().size(), 2u);
    EXPECT_EQ(view->sections()[1]->data().title, u"Billing"_s);

    setAccount(subscribedTo(Plan::hobby, PaidPlan::hobby, BillingInterval::month, Status::active));
    EXPECT_EQ(view->sections()[0]->data().footer, u"Pro has unlimited words and priority speed when demand peaks."_s);
}

TEST_F(PlanSettingsTest, OpenIsDisabledWhileThePortalIsAskedForAndAFailureIsTheBillingFooter)
{
    setAccount(subscribedTo(Plan::pro, PaidPlan::pro, BillingInterval::month, Status::active));
    api->setDelay(Operation::portal, 50ms);
    const auto view = page();
    EXPECT_FALSE(view->portalSpinner()->isVisibleTo(view.get()));
    view->openButton()->click();
    EXPECT_FALSE(view->openButton()->isEnabled());
    EXPECT_TRUE(view->portalSpinner()->isVisibleTo(view.get()));
    view->openButton()->click();
    ASSERT_TRUE(eventually([&] { return !model->isOpeningPortal(); }));
    EXPECT_EQ(calls(Operation::portal), 1) << "the second click was ignored";
    EXPECT_EQ(opened, QList<QUrl> {api->answers.portal.url.url()});
    EXPECT_TRUE(view->openButton()->isEnabled());
    EXPECT_FALSE(view->portalSpinner()->isVisibleTo(view.get()));
    EXPECT_EQ(view->sections()[1]->data().footer, std::nullopt);

    api->failNext(Operation::portal, APIError::server(500, u"internal"_s, u"Billing is down & out."_s));
    view->openButton()->click();
    ASSERT_TRUE(eventually([&] { return !model->isOpeningPortal(); }));
    ASSERT_TRUE(model->errorMessage());
    EXPECT_EQ(view->sections()[1]->data().footer, model->errorMessage());
}

} // namespace
} // namespace ondrila
