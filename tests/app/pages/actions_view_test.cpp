#include "app/pages/actions_view.h"

#include "app/pages/custom_action_editor.h"
#include "app/pages/popover_preview.h"
#include "app/pages/reorder_sheet.h"
#include "tests/app/pages/actions_page_fixture.h"
#include "tests/core/stores/store_test_support.h"
#include "ui/design/action_toggle_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/settings_toggle.h"
#include "ui/design/text_label.h"
#include "ui/hud/quick_actions_popover.h"

#include <QAccessible>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using std::chrono::milliseconds;
using test::adoptedAction;
using test::customAction;

QPushButton* deleteActionButton(QMessageBox& box)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == u"Delete Action"_s)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

QAction* menuAction(ActionToggleRow& row, const QString& text)
{
    for (QAction* action : row.menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

class ActionsViewTest : public ::testing::Test {
protected:
    test::ActionsPage page;
};

TEST_F(ActionsViewTest, ReorderNeedsTwoSwitchedOnActions)
{
    const struct {
        QList<UserAction> list;
        bool enabled;
    } cases[] = {
        {{}, false},
        {{customAction(u"a"_s, u"A"_s), customAction(u"b"_s, u"B"_s, false)}, false},
        {{customAction(u"a"_s, u"A"_s), adoptedAction(u"b"_s, u"fix"_s)}, true},
    };
    for (const auto& testCase : cases) {
        page.holdList(testCase.list);
        ActionsView& view = page.openRefreshed();
        EXPECT_EQ(view.reorderButton()->isEnabled(), testCase.enabled) << testCase.list.size();
    }
}

TEST_F(ActionsViewTest, EmptyOwnActionsOfferOneAndTheFirstReplacesTheOffer)
{
    page.holdList({adoptedAction(u"ua-fix"_s, u"fix"_s)});
    ActionsView& view = page.openRefreshed();
    ASSERT_EQ(view.yourActions()->rows().size(), 1u);
    ASSERT_TRUE(view.emptyNewActionButton());
    EXPECT_TRUE(view.yourActions()->rows().front()->findChild<TextLabel*>()->text()
                == u"Make one for something you rewrite often."_s);
    view.emptyNewActionButton()->click();
    ASSERT_TRUE(view.editor());
    EXPECT_FALSE(view.editor()->isEditing());
    view.editor()->reject();

    page.holdList({adoptedAction(u"ua-fix"_s, u"fix"_s), customAction(u"c1"_s, u"Headline"_s)});
    EXPECT_FALSE(view.emptyNewActionButton());
    ASSERT_EQ(view.yourActions()->rows().size(), 1u);
    ActionToggleRow* row = view.customRow(u"c1"_s);
    ASSERT_TRUE(row);
    EXPECT_EQ(view.yourActions()->rows().front(), row);
    EXPECT_EQ(row->data().detail, u"Rewrite it."_s);

    // The row stays the same widget across redraws; an action without instruction has no detail.
    page.holdList({customAction(u"c1"_s, u"Headline 2"_s, true, std::nullopt)});
    EXPECT_EQ(view.customRow(u"c1"_s), row);
    EXPECT_EQ(row->data().label, u"Headline 2"_s);
    EXPECT_EQ(row->data().detail, QString());
}

TEST_F(ActionsViewTest, PreviewFollowsTheSwitchedOnActionsAndTakesNoClicks)
{
    page.holdList({customAction(u"c1"_s, u"Headline"_s, false)});
    ActionsView& view = page.openRefreshed();
    PopoverPreview* preview = view.preview();
    EXPECT_TRUE(preview->emptyText()->isVisible());
    EXPECT_EQ(preview->emptyText()->text(), u"Nothing is switched on, so selecting text shows an empty popover."_s);
    EXPECT_FALSE(preview->popover()->isVisible());

    page.holdList({customAction(u"c1"_s, u"Headline"_s, true)});
    EXPECT_TRUE(preview->itemsChange().isRunning()) << "the switched-on action does not fade in";
    EXPECT_FALSE(preview->emptyText()->isVisible());
    ASSERT_TRUE(preview->popover()->isVisible());
    ASSERT_EQ(preview->popover()->chips().size(), 1u);
    QWidget* chip = preview->popover()->chips().front();
    const QPoint centre = chip->mapTo(preview, chip->rect().center());
    const QWidget* hit = preview->childAt(centre);
    EXPECT_TRUE(hit == nullptr || (hit != chip && !chip->isAncestorOf(hit)));
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(preview);
    EXPECT_EQ(element->text(QAccessible::Name), u"Preview of your Quick Actions"_s);
    EXPECT_EQ(element->childCount(), 0);

    // A built-in action with a target language shows as the popover shows it.
    UserAction translate = adoptedAction(u"ua-t"_s, u"translate"_s);
    translate.param = QuickAction::Param::targetLanguage;
    page.holdList({translate});
    ASSERT_EQ(preview->popover()->data().items.size(), 1u);
    EXPECT_TRUE(preview->popover()->data().items.front().needsLanguage);
}

TEST_F(ActionsViewTest, ARefusedSwitchShowsTheAlertAndTheSwitchReturns)
{
    const struct {
        const char* name;
        Operation operation;
        bool builtin;
        bool wasOn;
    } cases[] = {
        {"built-in switched on the first time", Operation::createUserAction, true, false},
        {"own action switched off", Operation::updateUserAction, false, true},
    };
    for (const auto& testCase : cases) {
        page.holdList({customAction(u"c1"_s, u"Headline"_s, true)});
        ActionsView& view = page.openRefreshed();
        page.api->failNext(testCase.operation, APIError::server(500, u"boom"_s, u"The server said no."_s));
        ActionToggleRow* row = testCase.builtin ? view.libraryRow(u"friendly"_s) : view.customRow(u"c1"_s);
        ASSERT_TRUE(row) << testCase.name;
        ASSERT_EQ(row->toggle()->isOn(), testCase.wasOn) << testCase.name;
        row->toggle()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.alert() && view.alert()->isVisible(); })) << testCase.name;
        EXPECT_EQ(view.alert()->text(), u"Couldn't update your Quick Actions"_s);
        EXPECT_EQ(view.alert()->informativeText(), u"The server said no."_s);
        EXPECT_EQ(view.errorMessage(), u"The server said no."_s);
        EXPECT_EQ(row->toggle()->isOn(), testCase.wasOn) << testCase.name;
        view.alert()->accept();
        EXPECT_FALSE(view.errorMessage());
    }
}

TEST_F(ActionsViewTest, DeleteAsksRemovesAtOnceAndARefusalBringsTheRowBack)
{
    page.holdList({customAction(u"c1"_s, u"Tom & Jerry"_s)});
    ActionsView& view = page.openRefreshed();
    page.api->setDelay(Operation::deleteUserAction, milliseconds(50));
    page.api->failNext(Operation::deleteUserAction, test::offline());

    menuAction(*view.customRow(u"c1"_s), u"Delete"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.deleteConfirmation() && view.deleteConfirmation()->isVisible(); }));
    EXPECT_EQ(view.deleteConfirmation()->text(), u"Delete “Tom & Jerry”?"_s);
    EXPECT_EQ(view.deleteConfirmation()->textFormat(), Qt::PlainText);
    EXPECT_EQ(view.deleteConfirmation()->informativeText(), u"It disappears from your Quick Actions on every computer."_s);
    deleteActionButton(*view.deleteConfirmation())->click();
    EXPECT_FALSE(view.deleting());
    EXPECT_FALSE(view.customRow(u"c1"_s));

    ASSERT_TRUE(QTest::qWaitFor([&] { return view.alert() && view.alert()->isVisible(); }));
    EXPECT_TRUE(view.customRow(u"c1"_s));
    view.alert()->accept();

    // Confirmed again, accepted by the server: gone for good.
    menuAction(*view.customRow(u"c1"_s), u"Delete"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.deleteConfirmation()->isVisible(); }));
    deleteActionButton(*view.deleteConfirmation())->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.api->calls(Operation::deleteUserAction).size() == 2; }));
    QTest::qWait(80);
    EXPECT_FALSE(view.customRow(u"c1"_s));
    EXPECT_TRUE(view.emptyNewActionButton());

    // A confirmation whose action was cleared meanwhile does nothing.
    view.confirmDelete();
    EXPECT_EQ(page.api->calls(Operation::deleteUserAction).size(), 2);
}

TEST_F(ActionsViewTest, SignedOutPageTakesNoInputAndSigningInRefreshesOnce)
{
    page.signedIn = false;
    ActionsView& view = page.openRefreshed();
    EXPECT_FALSE(view.content()->isEnabled());
    EXPECT_TRUE(page.api->calls(Operation::builtinActions).isEmpty());
    EXPECT_TRUE(page.api->calls(Operation::userActions).isEmpty());
    EXPECT_TRUE(view.libraryRow(u"fix"_s)); // what the store holds stays visible

    page.signedIn = true;
    view.signedInChanged();
    view.signedInChanged(); // no change since the last run: no second refresh
    EXPECT_TRUE(view.content()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isRefreshRunning(); }));
    EXPECT_EQ(page.api->calls(Operation::builtinActions).size(), 1);
    EXPECT_EQ(page.api->calls(Operation::userActions).size(), 1);
}

TEST_F(ActionsViewTest, HidingThePageStopsTheRefresh)
{
    page.api->answers.userActions = {customAction(u"c1"_s, u"Headline"_s)};
    page.api->setDelay(Operation::userActions, milliseconds(5000));
    page.api->setDelay(Operation::builtinActions, milliseconds(5000));
    ActionsView& view = page.open();
    ASSERT_TRUE(view.isRefreshRunning());
    view.hide();
    EXPECT_FALSE(view.isRefreshRunning());
    QTest::qWait(50);
    EXPECT_FALSE(page.store.hasUserActions()); // nothing arrived

    // Shown again: a fresh refresh.
    page.api->setDelay(Operation::userActions, milliseconds(0));
    page.api->setDelay(Operation::builtinActions, milliseconds(0));
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.store.hasUserActions(); }));
    EXPECT_TRUE(view.customRow(u"c1"_s));
}

TEST_F(ActionsViewTest, EditAndReorderOpenTheirSheets)
{
    page.holdList({customAction(u"c1"_s, u"Headline"_s), adoptedAction(u"ua-fix"_s, u"fix"_s)});
    ActionsView& view = page.openRefreshed();
    menuAction(*view.customRow(u"c1"_s), u"Edit…"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.editor() != nullptr; }));
    EXPECT_TRUE(view.editor()->isEditing());
    EXPECT_EQ(view.editor()->form().name, u"Headline"_s);
    view.editor()->reject();
    EXPECT_FALSE(view.editor());

    view.newActionButton()->click();
    ASSERT_TRUE(view.editor());
    EXPECT_FALSE(view.editor()->isEditing());
    view.editor()->reject();

    view.reorderButton()->click();
    ASSERT_TRUE(view.reorderSheet());
    EXPECT_EQ(view.reorderSheet()->rowIDs(), (QStringList {u"c1"_s, u"ua-fix"_s}));
    view.reorderSheet()->accept();
    EXPECT_FALSE(view.reorderSheet());
}

} // namespace
} // namespace ondrila
