#include "app/account/plan_picker_sheet.h"

#include "core/api/api_error.h"
#include "tests/app/account/billing_model_fixture.h"
#include "tests/ui/support/pictures.h"
#include "ui/account/plan_card.h"
#include "ui/account/plan_picker.h"
#include "ui/design/ondrila_button.h"

#include <QDialog>
#include <QLabel>
#include <QTimeZone>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using test::account;
using test::subscribed;

QDateTime friday()
{
    return QDateTime(QDate(2026, 12, 11), QTime(18, 55, 57), QTimeZone::utc());
}

class PlanPickerSheetTest : public test::BillingModelFixture {
protected:
    PlanPickerSheetTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~PlanPickerSheetTest() override { QLocale::setDefault(QLocale::system()); }

    PlanCard& card(const PlanPickerSheet& sheet, PaidPlan id)
    {
        for (PlanCard* card : sheet.picker().cards()) {
            if (card->data().plan.id == id)
                return *card;
        }
        throw std::logic_error("no card");
    }
};

TEST_F(PlanPickerSheetTest, TheHeaderFollowsThePlanPaidFor)
{
    PlanPickerSheet sheet(*model, *auth, &friday);
    EXPECT_EQ(sheet.size(), PlanPickerSheet::fixedSize);
    EXPECT_EQ(sheet.titleLabel()->text(), u"Upgrade your plan"_s);
    EXPECT_EQ(sheet.subtitleLabel()->text(), u"More words every week, and the same features you have on Free. "
                                             u"Pro removes the limit and adds priority speed."_s);
    EXPECT_EQ(sheet.picker().interval(), BillingInterval::year);

    setAccount(subscribed(PaidPlan::pro, BillingInterval::month));
    EXPECT_EQ(sheet.titleLabel()->text(), u"Change your plan"_s);
    EXPECT_EQ(sheet.subtitleLabel()->text(),
              u"Every feature is on both plans. Pro adds unlimited words and priority speed."_s);
    EXPECT_EQ(sheet.picker().interval(), BillingInterval::year); // the switch keeps its period
    EXPECT_EQ(card(sheet, PaidPlan::pro).button()->accessibleName(), u"Switch to yearly"_s);
}

TEST_F(PlanPickerSheetTest, AChoiceGoesToTheModelAndTheFooterShowsTheWaitOrTheFailure)
{
    EXPECT_EQ(PlanPickerSheet::footer(std::nullopt, false), PlanPickerSheet::Footer::none);
    EXPECT_EQ(PlanPickerSheet::footer(std::nullopt, true), PlanPickerSheet::Footer::waiting);
    EXPECT_EQ(PlanPickerSheet::footer(u"No."_s, true), PlanPickerSheet::Footer::error);

    PlanPickerSheet sheet(*model, *auth, &friday);
    EXPECT_EQ(sheet.shownFooter(), PlanPickerSheet::Footer::none);
    api->setDelay(Operation::checkout, std::chrono::milliseconds(20));
    card(sheet, PaidPlan::pro).button()->click();
    EXPECT_EQ(lastArgument(Operation::checkout).toObject()[u"plan"_s], u"pro"_s);
    EXPECT_EQ(lastArgument(Operation::checkout).toObject()[u"interval"_s], u"year"_s);
    for (const PlanCard* each : sheet.picker().cards())
        EXPECT_FALSE(each->button()->isEnabled()); // while the request runs
    EXPECT_NE(card(sheet, PaidPlan::pro).buttonSpinner(), nullptr);

    ASSERT_TRUE(eventually([&] { return sheet.shownFooter() == PlanPickerSheet::Footer::waiting; }));
    EXPECT_FALSE(sheet.waitingLabel()->isHidden());
    EXPECT_EQ(sheet.waitingLabel()->text(),
              u"Finish checkout in your browser. Ondrila updates as soon as it's done."_s);
    EXPECT_TRUE(card(sheet, PaidPlan::pro).button()->isEnabled());

    api->failNext(Operation::checkout, APIError::badRequest(u"That plan isn't available."_s));
    card(sheet, PaidPlan::hobby).button()->click();
    ASSERT_TRUE(eventually([&] { return sheet.shownFooter() == PlanPickerSheet::Footer::error; }));
    EXPECT_TRUE(sheet.waitingLabel()->isHidden());
    EXPECT_FALSE(sheet.errorLabel()->isHidden());
    EXPECT_EQ(sheet.errorLabel()->text(), u"That plan isn't available."_s);
}

TEST_F(PlanPickerSheetTest, CloseRejectsItsDialog)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* sheet = new PlanPickerSheet(*model, *auth, &friday);
    layout->addWidget(sheet);
    dialog.open();
    sheet->closeButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PlanPickerSheetTest, Pictures)
{
    model->choose(PaidPlan::pro, BillingInterval::year);
    ASSERT_TRUE(eventually([&] { return model->isAwaitingCheckout(); }));
    EXPECT_EQ(test::writePictures({.component = u"billing/plan-picker-sheet-waiting"_s,
                                   .make = [this] { return new PlanPickerSheet(*model, *auth, &friday); }})
                  .size(),
              3u);

    api->failNext(Operation::checkout, APIError::badRequest(u"That plan isn't available right now. Try again later."_s));
    model->choose(PaidPlan::hobby, BillingInterval::year);
    ASSERT_TRUE(eventually([&] { return model->errorMessage().has_value(); }));
    EXPECT_EQ(test::writePictures({.component = u"billing/plan-picker-sheet-error"_s,
                                   .make = [this] { return new PlanPickerSheet(*model, *auth, &friday); }})
                  .size(),
              3u);
}

} // namespace
} // namespace ondrila
