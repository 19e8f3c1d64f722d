#include "ui/account/plan_picker.h"

#include "tests/ui/support/render.h"
#include "ui/account/plan_badge.h"
#include "ui/account/plan_card.h"
#include "ui/account/progress_spinner.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/ondrila_palette.h"
#include "ui/design/rolling_digits.h"

#include <QLabel>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Interval = BillingInterval;

const QLocale english(QLocale::English, QLocale::UnitedStates);

// The texts the card's labels show, in order.
QStringList labelTexts(const QWidget& widget)
{
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

class PlanPickerTest : public testing::Test {
protected:
    PlanPickerTest() { QLocale::setDefault(english); }
    ~PlanPickerTest() override { QLocale::setDefault(QLocale::system()); }

    std::unique_ptr<PlanPicker> picker(std::optional<CurrentPaidPlan> current = std::nullopt,
                                       std::optional<PaidPlan> busy = std::nullopt,
                                       PlanCatalog catalog = PlanCatalog::fallback())
    {
        return std::make_unique<PlanPicker>(
            PlanPicker::Data {std::move(catalog), current, busy},
            PlanPicker::Callbacks {[this](PaidPlan plan, Interval interval) { chosen.emplace_back(plan, interval); }},
            [] { return QDateTime(QDate(2026, 12, 11), QTime(18, 55, 57), QTimeZone::utc()); });
    }

    static PlanCard& card(const PlanPicker& picker, PaidPlan id)
    {
        for (PlanCard* card : picker.cards()) {
            if (card->data().plan.id == id)
                return *card;
        }
        throw std::logic_error("no card");
    }

    std::vector<std::pair<PaidPlan, Interval>> chosen;
};

TEST_F(PlanPickerTest, ButtonTitlesFollowThePlanPaidForAndThePeriodShown)
{
    struct Row {
        const char* name;
        std::optional<CurrentPaidPlan> current;
        std::optional<Interval> shown; // as preselected when absent
        Interval expectedInterval;
        QString hobby;
        QString pro;
        bool hobbyEnabled;
        bool proEnabled;
    };
    const std::vector<Row> rows {
        {"no paid plan", std::nullopt, std::nullopt, Interval::year, u"Subscribe"_s, u"Subscribe"_s, true, true},
        {"pro monthly on Monthly", CurrentPaidPlan {PaidPlan::pro, Interval::month}, std::nullopt, Interval::month,
         u"Switch to Hobby"_s, u"Current plan"_s, true, false},
        {"pro monthly on Yearly", CurrentPaidPlan {PaidPlan::pro, Interval::month}, Interval::year, Interval::year,
         u"Switch to Hobby"_s, u"Switch to yearly"_s, true, true},
        {"hobby yearly", CurrentPaidPlan {PaidPlan::hobby, Interval::year}, std::nullopt, Interval::year,
         u"Current plan"_s, u"Upgrade to Pro"_s, false, true},
        {"hobby yearly on Monthly", CurrentPaidPlan {PaidPlan::hobby, Interval::year}, Interval::month,
         Interval::month, u"Switch to monthly"_s, u"Upgrade to Pro"_s, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto shown = picker(row.current);
        if (row.shown)
            shown->segment(*row.shown)->click();
        EXPECT_EQ(shown->interval(), row.expectedInterval);
        EXPECT_TRUE(shown->segment(row.expectedInterval)->isChecked());
        EXPECT_EQ(card(*shown, PaidPlan::hobby).button()->accessibleName(), row.hobby);
        EXPECT_EQ(card(*shown, PaidPlan::pro).button()->accessibleName(), row.pro);
        EXPECT_EQ(card(*shown, PaidPlan::hobby).button()->isEnabled(), row.hobbyEnabled);
        EXPECT_EQ(card(*shown, PaidPlan::pro).button()->isEnabled(), row.proEnabled);
    }
}

TEST_F(PlanPickerTest, YearlyShowsTheOfferAndMonthlyDoesNot)
{
    const auto shown = picker();
    EXPECT_EQ(shown->segment(Interval::year)->text(), u"Yearly, up to 20% OFF"_s);
    const PlanCatalog catalog = PlanCatalog::fallback();
    const auto hobby = PlanPicker::priceTexts(*catalog.plan(PaidPlan::hobby), Interval::year, u"USD"_s, english);
    EXPECT_EQ(hobby, (PlanPicker::PriceTexts {u"$6.40"_s, u"$8"_s, u"$96"_s, u"$76.80 billed yearly"_s, u"Save 20%"_s}));
    const auto pro = PlanPicker::priceTexts(*catalog.plan(PaidPlan::pro), Interval::year, u"USD"_s, english);
    EXPECT_EQ(pro->price, u"$12"_s);
    EXPECT_EQ(pro->struckPrice, u"$15"_s);
    EXPECT_EQ(card(*shown, PaidPlan::pro).countdown() != nullptr, true); // the recommended card only
    EXPECT_EQ(card(*shown, PaidPlan::hobby).countdown(), nullptr);
    EXPECT_TRUE(labelTexts(card(*shown, PaidPlan::hobby)).contains(u"$76.80 billed yearly"_s));
    const auto struck = card(*shown, PaidPlan::hobby).findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(struck.begin(), struck.end(), [](const QLabel* label) {
        return label->font().strikeOut() && label->accessibleName() == u"was $8"_s;
    }));

    shown->segment(Interval::month)->click();
    EXPECT_EQ(PlanPicker::priceTexts(*catalog.plan(PaidPlan::hobby), Interval::month, u"USD"_s, english),
              (PlanPicker::PriceTexts {.price = u"$8"_s, .note = u" "_s}));
    EXPECT_EQ(card(*shown, PaidPlan::pro).countdown(), nullptr);
    const QStringList monthly = labelTexts(card(*shown, PaidPlan::hobby));
    EXPECT_FALSE(monthly.contains(u"$96"_s));
    EXPECT_TRUE(monthly.contains(u" "_s)); // the note line keeps its height

    PlanCatalog noSaving = catalog;
    noSaving.plans[0].prices = BillingPlan::Prices {800, 9600};
    EXPECT_EQ(PlanPicker::priceTexts(noSaving.plans[0], Interval::year, u"USD"_s, english),
              (PlanPicker::PriceTexts {.price = u"$8"_s, .note = u"$96 billed yearly"_s}));
}

TEST_F(PlanPickerTest, ThePricesRollToTheOtherPeriodOnTheSwitchsSpringAndChangeAtOnceUnderReduceMotion)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        const auto shown = picker();
        test::render(*shown, {.reduceMotion = reduceMotion, .size = QSize(616, 700)});
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
        EXPECT_EQ(card(*shown, PaidPlan::hobby).price()->text(), u"$6.40"_s);

        shown->segment(Interval::month)->click();
        ChangeFade& change = shown->intervalChange();
        for (const PlanCard* each : shown->cards()) {
            EXPECT_EQ(each->price()->isRolling(), !reduceMotion);
            EXPECT_EQ(each->price()->accessibleName(), each->data().prices->price);
        }
        EXPECT_EQ(card(*shown, PaidPlan::hobby).price()->text(), u"$8"_s);
        if (reduceMotion) {
            EXPECT_FALSE(change.isRunning());
            continue;
        }
        QVariantAnimation& spring = change.animation();
        EXPECT_EQ(spring.duration(), springMotion<PlanPicker::intervalSpring>().duration.count());
        spring.setCurrentTime(spring.duration() / 3);
        EXPECT_TRUE(card(*shown, PaidPlan::hobby).price()->isRolling());
        spring.setCurrentTime(spring.duration());
        for (const PlanCard* each : shown->cards())
            EXPECT_FALSE(each->price()->isRolling());
    }
}

TEST_F(PlanPickerTest, AnEmptyCatalogueShowsNoCardsAndNoIncludes)
{
    PlanCatalog empty = PlanCatalog::fallback();
    empty.plans.clear();
    empty.includes.clear();
    const auto shown = picker(std::nullopt, std::nullopt, empty);
    EXPECT_EQ(shown->segment(Interval::year)->text(), u"Yearly"_s);
    EXPECT_TRUE(shown->cards().empty());
    EXPECT_EQ(shown->includes(), nullptr);
    EXPECT_NE(picker()->includes(), nullptr);
}

TEST_F(PlanPickerTest, FinePrintStatesTheBillingOrTheChangeRules)
{
    const PlanCatalog catalog = PlanCatalog::fallback();
    EXPECT_EQ(PlanPicker::finePrint(catalog, std::nullopt, Interval::year, english),
              u"Billed yearly until you cancel. Prices in USD. Or stay on Free with 2,000 words a week."_s);
    EXPECT_EQ(PlanPicker::finePrint(catalog, std::nullopt, Interval::month, english),
              u"Billed monthly until you cancel. Prices in USD. Or stay on Free with 2,000 words a week."_s);
    EXPECT_EQ(PlanPicker::finePrint(catalog, CurrentPaidPlan {PaidPlan::hobby, Interval::month}, Interval::year, english),
              u"Upgrades start right away and credit the time you've already paid for. Downgrades start at your "
              u"next renewal."_s);
    EXPECT_EQ(picker()->finePrintLabel()->text(), PlanPicker::finePrint(catalog, std::nullopt, Interval::year, english));
}

TEST_F(PlanPickerTest, ABusyPlanSpinsInItsButtonAndDisablesEveryButton)
{
    const auto idle = picker();
    const auto busy = picker(std::nullopt, PaidPlan::hobby);
    for (PlanPicker* shown : {idle.get(), busy.get()})
        test::render(*shown, {.size = QSize(616, 600)});
    const PlanCard& hobby = card(*busy, PaidPlan::hobby);
    ASSERT_NE(hobby.buttonSpinner(), nullptr);
    EXPECT_EQ(card(*busy, PaidPlan::pro).buttonSpinner(), nullptr);
    EXPECT_EQ(hobby.button()->data().title, QString());
    EXPECT_EQ(hobby.button()->accessibleName(), u"Subscribe"_s);
    EXPECT_EQ(hobby.button()->size(), card(*idle, PaidPlan::hobby).button()->size());
    for (const PlanCard* each : busy->cards())
        EXPECT_FALSE(each->button()->isEnabled());
}

TEST_F(PlanPickerTest, APlanWithoutPricesShowsASpinnerAndStillReportsItsChoice)
{
    PlanCatalog catalog = PlanCatalog::fallback();
    catalog.plans[0].prices.reset();
    const auto shown = picker(std::nullopt, std::nullopt, catalog);
    PlanCard& hobby = card(*shown, PaidPlan::hobby);
    EXPECT_NE(hobby.priceSpinner(), nullptr);
    EXPECT_EQ(card(*shown, PaidPlan::pro).priceSpinner(), nullptr);
    hobby.button()->click();
    shown->segment(Interval::month)->click();
    card(*shown, PaidPlan::pro).button()->click();
    EXPECT_EQ(chosen, (std::vector<std::pair<PaidPlan, Interval>> {{PaidPlan::hobby, Interval::year},
                                                                    {PaidPlan::pro, Interval::month}}));
}

TEST_F(PlanPickerTest, TheRecommendedCardIsDarkOnNearBlackInLightAppearance)
{
    const auto shown = picker();
    const QImage image = test::render(*shown, {.appearance = Appearance::light, .size = QSize(616, 600)});
    const PlanCard& pro = card(*shown, PaidPlan::pro);
    const PlanCard& hobby = card(*shown, PaidPlan::hobby);
    EXPECT_EQ(appearanceOf(pro), Appearance::dark);
    EXPECT_EQ(appearanceOf(hobby), Appearance::light);
    const QPoint inside(pro.width() / 2, pro.height() - 4);
    EXPECT_EQ(test::pixelAt(image, pro.mapTo(shown.get(), inside)).rgb(), QColor(PlanCard::nearBlack).rgb());
    EXPECT_EQ(test::pixelAt(image, hobby.mapTo(shown.get(), inside)).rgb(),
              OndrilaColor::card.resolved(Appearance::light).rgb());
    EXPECT_EQ(pro.accessibleName(), u"Pro plan"_s);
}

TEST(PlanBadgeTest, ColoursFollowThePlan)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const QPalette palette = ondrilaPalette(appearance);
        EXPECT_EQ(PlanBadge::look(Plan::free, palette),
                  (PlanBadge::Look {foreground(palette, ForegroundStyle::secondary),
                                    OndrilaColor::fillPressed.resolved(appearance)}));
        EXPECT_EQ(PlanBadge::look(Plan::hobby, palette),
                  (PlanBadge::Look {foreground(palette, ForegroundStyle::primary),
                                    OndrilaColor::fillPressed.resolved(appearance)}));
        EXPECT_EQ(PlanBadge::look(Plan::pro, palette),
                  (PlanBadge::Look {OndrilaColor::onInk.resolved(appearance), OndrilaColor::ink.resolved(appearance)}));
    }
    EXPECT_EQ(PlanBadge(Plan::hobby).accessibleName(), u"Hobby"_s);
}

} // namespace
} // namespace ondrila
