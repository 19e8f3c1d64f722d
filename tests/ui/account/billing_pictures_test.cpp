#include "tests/ui/support/pictures.h"
#include "ui/account/offer_countdown.h"
#include "ui/account/plan_badge.h"
#include "ui/account/plan_card.h"
#include "ui/account/plan_picker.h"
#include "ui/account/quota_card.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// The sidebar's width less the footer's inset.
constexpr int sidebarCardWidth = 216;
constexpr int pickerWidth = 616;

QDateTime friday()
{
    return QDateTime(QDate(2026, 12, 11), QTime(18, 55, 57), QTimeZone::utc());
}

std::function<QWidget*()> picker(std::optional<CurrentPaidPlan> current, std::optional<PaidPlan> busy = std::nullopt,
                                 std::optional<BillingInterval> interval = std::nullopt)
{
    return [=]() -> QWidget* {
        auto* shown = new PlanPicker({PlanCatalog::fallback(), current, busy}, {}, &friday);
        if (interval)
            shown->setInterval(*interval);
        shown->setFixedWidth(pickerWidth);
        return shown;
    };
}

std::function<QWidget*()> quotaCard(QuotaCard::Content content)
{
    return [=]() -> QWidget* {
        auto* card = new QuotaCard(content, [] {}, &friday);
        card->setFixedWidth(sidebarCardWidth);
        return card;
    };
}

class BillingPicturesTest : public testing::Test {
protected:
    BillingPicturesTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~BillingPicturesTest() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(BillingPicturesTest, PlanPicker)
{
    const CurrentPaidPlan proMonthly {PaidPlan::pro, BillingInterval::month};
    const std::vector<test::Picture> pictures {
        {u"billing/plan-picker-yearly"_s, picker(std::nullopt)},
        {u"billing/plan-picker-monthly"_s, picker(std::nullopt, std::nullopt, BillingInterval::month)},
        {u"billing/plan-picker-pro-monthly"_s, picker(proMonthly)},
        {u"billing/plan-picker-busy"_s, picker(std::nullopt, PaidPlan::hobby)},
    };
    for (const test::Picture& picture : pictures)
        EXPECT_EQ(test::writePictures(picture).size(), 3u) << picture.component.toStdString();
}

// The switch from Yearly to Monthly at its start, when the spring is halfway and at its end: the
// middle picture is neither of the others. Under Reduce Motion the cards change at once.
TEST_F(BillingPicturesTest, ThePeriodSwitchSpringsOverTheCards)
{
    const Spring spring = PlanPicker::intervalSpring;
    int halfway = 0;
    while (spring.position(halfway / 1000.0) < 0.5)
        ++halfway;
    const int end = int(springMotion<PlanPicker::intervalSpring>().duration.count());
    std::map<QString, QImage> light;
    for (const auto& [moment, time] : {std::pair {u"start"_s, 0}, {u"middle"_s, halfway}, {u"end"_s, end}}) {
        const test::Picture picture {u"billing/plan-picker-switch-"_s + moment, picker(std::nullopt),
                                     [time](QWidget& shown) {
                                         auto& picker = static_cast<PlanPicker&>(shown);
                                         picker.setInterval(BillingInterval::month);
                                         ASSERT_TRUE(picker.intervalChange().isRunning());
                                         picker.intervalChange().animation().pause();
                                         QApplication::processEvents(); // the new cards take their places
                                         // A frame before first, so the layout has followed the
                                         // prices' widths, as it does while the change runs.
                                         picker.intervalChange().animation().setCurrentTime(std::max(0, time - 16));
                                         QApplication::processEvents();
                                         picker.intervalChange().animation().setCurrentTime(time);
                                     }};
        const std::vector<QString> written = test::writePictures(picture);
        ASSERT_EQ(written.size(), 3u) << moment.toStdString();
        light[moment] = QImage(written.front());
    }
    EXPECT_NE(light[u"start"_s], light[u"end"_s]);
    EXPECT_NE(light[u"middle"_s], light[u"start"_s]);
    EXPECT_NE(light[u"middle"_s], light[u"end"_s]);

    std::unique_ptr<QWidget> still(picker(std::nullopt)());
    test::render(*still, {.reduceMotion = true});
    still->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(still.get()));
    auto& stillPicker = static_cast<PlanPicker&>(*still);
    stillPicker.setInterval(BillingInterval::month);
    EXPECT_FALSE(stillPicker.intervalChange().isRunning());
    EXPECT_EQ(stillPicker.cards().front()->data().prices->note, u" "_s);
}

TEST_F(BillingPicturesTest, QuotaCardsBadgesAndCountdown)
{
    const QDateTime resets = friday().addDays(3).addSecs(3600);
    using Kind = QuotaCard::Content::Kind;
    const std::vector<test::Picture> pictures {
        {u"billing/quota-card-free"_s, quotaCard({Kind::limited, Plan::free, 1234, 2000, resets})},
        {u"billing/quota-card-hobby-reached"_s, quotaCard({Kind::limited, Plan::hobby, 20000, 20000, resets})},
        {u"billing/quota-card-past-due"_s, quotaCard({Kind::pastDue, Plan::free, 150, 2000, std::nullopt})},
        {u"billing/plan-badges"_s,
         [] {
             auto* row = new QWidget;
             auto* layout = new QHBoxLayout(row);
             layout->setContentsMargins(0, 0, 0, 0);
             for (const Plan plan : {Plan::free, Plan::hobby, Plan::pro})
                 layout->addWidget(new PlanBadge(plan));
             return row;
         }},
        {u"billing/offer-countdown"_s, [] { return new OfferCountdown(&friday); }},
    };
    for (const test::Picture& picture : pictures)
        EXPECT_EQ(test::writePictures(picture).size(), 3u) << picture.component.toStdString();
}

} // namespace
} // namespace ondrila
