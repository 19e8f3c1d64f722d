#include "app/pages/reorder_sheet.h"

#include "tests/app/pages/actions_page_fixture.h"
#include "tests/core/stores/store_test_support.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/text_label.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using std::chrono::milliseconds;
using test::adoptedAction;
using test::customAction;

class ReorderSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.holdList({customAction(u"a"_s, u"A"_s), customAction(u"off"_s, u"Off"_s, false),
                       customAction(u"b"_s, u"B"_s), adoptedAction(u"c"_s, u"fix"_s)});
    }

    ReorderSheet& open()
    {
        sheet = std::make_unique<ReorderSheet>(page.store);
        sheet->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        return *sheet;
    }

    // The row a drop on the target row's upper or lower quarter goes before.
    int destination(int target, bool lowerHalf) const
    {
        ReorderList* list = sheet->list();
        const QRect rect = list->visualRect(list->model()->index(target, 0));
        return list->destinationAt(
            {rect.center().x(), lowerHalf ? rect.bottom() - rect.height() / 4 : rect.top() + rect.height() / 4});
    }

    QStringList enabledIDs() const
    {
        QStringList ids;
        for (const UserAction& action : page.store.enabledActions())
            ids.append(action.id);
        return ids;
    }

    test::ActionsPage page;
    std::unique_ptr<ReorderSheet> sheet;
};

TEST_F(ReorderSheetTest, ListsOnlySwitchedOnActions)
{
    ReorderSheet& view = open();
    EXPECT_EQ(view.rowIDs(), (QStringList {u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(view.size(), ReorderSheet::sheetSize);
    EXPECT_FALSE(view.errorLabel()->isVisible());
}

TEST_F(ReorderSheetTest, DropsHandTheRowsAndTheDestinationToTheStore)
{
    ReorderSheet& view = open();
    EXPECT_EQ(destination(0, false), 0);
    EXPECT_EQ(destination(0, true), 1);
    EXPECT_EQ(destination(2, true), 3);
    EXPECT_EQ(view.list()->destinationAt({10, view.list()->viewport()->height() - 2}), 3);

    view.move({0}, destination(2, true)); // A after C, at once
    EXPECT_EQ(view.rowIDs(), (QStringList {u"b"_s, u"c"_s, u"a"_s}));
    view.move({2}, destination(0, false)); // A before B
    EXPECT_EQ(view.rowIDs(), (QStringList {u"a"_s, u"b"_s, u"c"_s}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.api->calls(Operation::reorderUserActions).size() == 2; }));
    // The switched-off action keeps its place after the switched-on ones.
    EXPECT_EQ(page.store.mine().back().id, u"off"_s);
}

TEST_F(ReorderSheetTest, ARefusedMoveShowsWhyAndTheOldOrderUntilTheSheetCloses)
{
    ReorderSheet& view = open();
    page.api->failNext(Operation::reorderUserActions, APIError::server(500, u"boom"_s, u"Couldn't save the order."_s));
    view.move({0}, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.errorMessage().has_value(); }));
    EXPECT_EQ(view.rowIDs(), (QStringList {u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_TRUE(view.errorLabel()->isVisible());
    EXPECT_EQ(view.errorLabel()->text(), u"Couldn't save the order."_s);

    view.move({2}, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.api->calls(Operation::reorderUserActions).size() == 2; }));
    QTest::qWait(20);
    EXPECT_EQ(view.rowIDs(), (QStringList {u"c"_s, u"a"_s, u"b"_s}));
    EXPECT_TRUE(view.errorLabel()->isVisible()); // a later success leaves the message

    EXPECT_FALSE(open().errorLabel()->isVisible()); // gone the next time
}

TEST_F(ReorderSheetTest, DoneAndReturnCloseAtOnceAlsoMidMove)
{
    page.api->setDelay(Operation::reorderUserActions, milliseconds(100));
    page.api->failNext(Operation::reorderUserActions, test::offline());
    ReorderSheet& view = open();
    view.move({0}, 2);
    view.doneButton()->click();
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Accepted);
    sheet.reset(); // the failure arrives after the sheet is gone
    ASSERT_TRUE(QTest::qWaitFor([&] { return enabledIDs() == QStringList({u"a"_s, u"b"_s, u"c"_s}); }));

    ReorderSheet& again = open();
    QTest::keyClick(&again, Qt::Key_Return);
    EXPECT_FALSE(again.isVisible());
}

} // namespace
} // namespace ondrila
