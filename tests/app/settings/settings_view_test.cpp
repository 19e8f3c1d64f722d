#include "app/settings/settings_view.h"

#include "app/account/billing_model.h"
#include "app/settings/search_field.h"
#include "app/settings/settings_sidebar.h"
#include "app/shell/main_window.h"
#include "app/shell/main_window_sheets.h"
#include "app/shell/main_window_views.h"
#include "tests/app/settings/settings_fixture.h"
#include "ui/design/sidebar_item.h"
#include "ui/design/symbol_button.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

class SettingsViewTest : public test::SettingsFixture {
protected:
    static QStringList listedTitles(const SettingsView& view)
    {
        QStringList titles;
        for (const SidebarItem* item : view.sidebar().pageItems())
            titles << item->data().title;
        return titles;
    }

    static QStringList selectedTitles(const SettingsView& view)
    {
        QStringList titles;
        for (const SidebarItem* item : view.sidebar().pageItems()) {
            if (item->data().isSelected)
                titles << item->data().title;
        }
        return titles;
    }
};

TEST_F(SettingsViewTest, TheSearchNarrowsTheListAndMovesTheSelectionOnlyWhenItMust)
{
    environment.setSettingsPage(SettingsPage::plan);
    SettingsView view(environment);
    SearchField* search = view.sidebar().searchField();
    EXPECT_EQ(listedTitles(view).size(), 8);
    EXPECT_EQ(view.pageTitle()->text(), u"Plan & billing"_s);

    search->setText(u"mic"_s);
    EXPECT_EQ(environment.settingsPage(), SettingsPage::audio);
    EXPECT_EQ(listedTitles(view), (QStringList {u"Audio"_s, u"Permissions"_s}));
    EXPECT_EQ(selectedTitles(view), QStringList {u"Audio"_s});
    EXPECT_EQ(view.pageTitle()->text(), u"Audio"_s);
    EXPECT_EQ(view.sidebar().noMatchLabel(), nullptr);
    EXPECT_TRUE(search->clearButton()->isVisibleTo(search));

    search->setText(u"xyz"_s);
    EXPECT_EQ(environment.settingsPage(), SettingsPage::audio);
    EXPECT_TRUE(listedTitles(view).isEmpty());
    ASSERT_NE(view.sidebar().noMatchLabel(), nullptr);
    EXPECT_EQ(view.sidebar().noMatchLabel()->text(), u"No settings match “xyz”."_s);
    EXPECT_EQ(view.sidebar().noMatchLabel()->textFormat(), Qt::PlainText);

    search->clearButton()->click();
    EXPECT_EQ(search->text(), QString());
    EXPECT_FALSE(search->clearButton()->isVisibleTo(search));
    EXPECT_EQ(environment.settingsPage(), SettingsPage::audio);
    EXPECT_EQ(listedTitles(view).size(), 8);
    EXPECT_EQ(selectedTitles(view), QStringList {u"Audio"_s});

    // A page chosen from outside shows even when the query does not match it.
    search->setText(u"mic"_s);
    environment.setSettingsPage(SettingsPage::account);
    EXPECT_EQ(view.pageTitle()->text(), u"Account"_s);
    EXPECT_EQ(listedTitles(view), (QStringList {u"Audio"_s, u"Permissions"_s}));
    EXPECT_TRUE(selectedTitles(view).isEmpty());
}

TEST_F(SettingsViewTest, ARowSelectsItsPage)
{
    SettingsView view(environment);
    SidebarItem* shortcuts = view.sidebar().pageItems()[2];
    ASSERT_EQ(shortcuts->data().title, u"Shortcuts"_s);
    shortcuts->click();
    EXPECT_EQ(environment.settingsPage(), SettingsPage::shortcuts);
    EXPECT_EQ(selectedTitles(view), QStringList {u"Shortcuts"_s});
}

TEST_F(SettingsViewTest, APageSwitchScrollsToTheTopAndBuildsThePageAfresh)
{
    SettingsView view(environment);
    view.show();
    QPointer<QWidget> first = view.page();
    ASSERT_NE(first, nullptr);
    QScrollBar* scroll = view.column()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the General page is taller than the sheet";
    scroll->setValue(scroll->maximum());

    environment.setSettingsPage(SettingsPage::selection);
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(view.pageTitle()->text(), u"Selection"_s);
    environment.setSettingsPage(SettingsPage::general);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first, nullptr);
    EXPECT_NE(view.page(), nullptr);
    EXPECT_EQ(view.pageTitle()->text(), u"General"_s);
}

TEST_F(SettingsViewTest, TheBackButtonClosesAndTheHelpLinkOpensTheHelpPage)
{
    environment.setShowsSettings(true);
    SettingsView view(environment);
    EXPECT_EQ(view.sidebar().backButton()->toolTip(), u"Close Settings (Esc)"_s);
    EXPECT_EQ(view.sidebar().helpLink()->toolTip(), u"Opens 127.0.0.1:1/help in your browser"_s);
    view.sidebar().helpLink()->click();
    EXPECT_EQ(static_cast<FakeUrlOpener&>(*environment.platform().urlOpener).opened,
              QList<QUrl> {QUrl(u"http://127.0.0.1:1/help"_s)});
    view.sidebar().backButton()->click();
    EXPECT_FALSE(environment.showsSettings());
}

class SettingsSheetTest : public SettingsViewTest {
protected:
    SettingsView* settingsView(MainWindow& window) const
    {
        QDialog* sheet = window.sheets().settings();
        return sheet ? sheet->findChild<SettingsView*>() : nullptr;
    }
};

TEST_F(SettingsSheetTest, EscapeClosesAndReopeningShowsThePageWithAnEmptySearch)
{
    MainWindow window(environment, mainWindowViews());
    window.show();
    environment.openSettings(SettingsPage::permissions);
    SettingsView* view = settingsView(window);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), SettingsView::fixedSize);
    EXPECT_FALSE(view->sidebar().searchField()->lineEdit()->hasFocus());
    view->sidebar().searchField()->setText(u"privacy"_s);

    QTest::keyClick(window.sheets().settings(), Qt::Key_Escape);
    EXPECT_FALSE(environment.showsSettings());
    EXPECT_EQ(window.sheets().settings(), nullptr);

    environment.openSettings();
    view = settingsView(window);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->sidebar().searchField()->text(), QString());
    EXPECT_EQ(view->pageTitle()->text(), u"Permissions"_s);
}

TEST_F(SettingsSheetTest, ThePlanPickerShowsOverSettingsAndClosingItLeavesSettings)
{
    MainWindow window(environment, mainWindowViews());
    window.show();
    environment.openSettings(SettingsPage::plan);
    SettingsView* view = settingsView(window);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->planPicker(), nullptr);

    environment.billing().showPlans();
    ASSERT_TRUE(environment.billing().showsPicker());
    ASSERT_NE(view->planPicker(), nullptr);
    EXPECT_EQ(view->planPicker()->parentWidget(), window.sheets().settings());
    EXPECT_EQ(window.sheets().planPicker(), nullptr) << "the main window leaves the picker to Settings";

    QTest::keyClick(view->planPicker(), Qt::Key_Escape);
    EXPECT_FALSE(environment.billing().showsPicker());
    EXPECT_EQ(view->planPicker(), nullptr);
    EXPECT_TRUE(environment.showsSettings());
    EXPECT_NE(window.sheets().settings(), nullptr);
}

} // namespace
} // namespace ondrila
