#include "app/shell/main_window.h"

#include "app/input/permissions_monitor.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "app/shell/main_window_sheets.h"
#include "app/shell/sidebar_view.h"
#include "core/auth/auth_model.h"
#include "core/auth/auth_session.h"
#include "tests/app/shell/fake_app_platform.h"
#include "ui/design/sidebar_item.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// Views that name themselves after their place, so a test can tell which one shows.
MainWindowViews namedViews()
{
    const auto named = [](const char* name) {
        return [name](AppEnvironment&) {
            auto* view = new QWidget;
            view->setObjectName(QLatin1String(name));
            return view;
        };
    };
    MainWindowViews views;
    views.onboarding = named("onboarding");
    views.signIn = named("signIn");
    views.home = named("home");
    views.dictation = named("dictation");
    views.actions = named("actions");
    views.history = named("history");
    views.settings = named("settings");
    return views;
}

// A graph of fakes, signed in through a restored session or not.
class MainWindowTest : public testing::Test {
protected:
    std::unique_ptr<AppEnvironment> makeEnvironment(bool signedIn, bool completedOnboarding = true)
    {
        std::unique_ptr<AppPlatform> platform = fakes.make();
        if (signedIn) {
            const AuthSession session {u"a1"_s, u"r1"_s, AuthTime::now().plusSeconds(3600),
                                       AuthUser {u"user-1"_s, u"ada@ondrila.test"_s}};
            platform->secureStore->write(session.toJson(), u"session"_s);
        }
        auto environment = std::make_unique<AppEnvironment>(test::FakeAppPlatform::config(), std::move(platform));
        environment->settings().setHasCompletedOnboarding(completedOnboarding);
        environment->openMainWindow = [this] { ++opens; };
        return environment;
    }

    QString shownName(const MainWindow& window) const
    {
        if (window.content() == MainWindowContent::splitView)
            return window.page() ? window.page()->objectName() : QString();
        return window.contentWidget()->objectName();
    }

    test::FakeAppPlatform fakes;
    int opens = 0;
};

TEST_F(MainWindowTest, ShowsOnboardingThenSignInOrTheSplitViewWithHome)
{
    struct Row {
        bool completed;
        bool signedIn;
        MainWindowContent content;
        QString shown;
    };
    const std::vector<Row> rows {
        {false, true, MainWindowContent::onboarding, u"onboarding"_s},
        {true, false, MainWindowContent::signIn, u"signIn"_s},
        {true, true, MainWindowContent::splitView, u"home"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown.toStdString());
        auto environment = makeEnvironment(row.signedIn, row.completed);
        ASSERT_EQ(environment->auth().isSignedIn(), row.signedIn);
        environment->setSidebarSelection(std::nullopt);
        MainWindow window(*environment, namedViews());
        EXPECT_EQ(window.content(), row.content);
        EXPECT_EQ(shownName(window), row.shown);
        EXPECT_EQ(window.minimumSize(), MainWindow::minimumContentSize);
        EXPECT_EQ(window.sidebar() != nullptr, row.content == MainWindowContent::splitView);
    }
}

TEST_F(MainWindowTest, AnUnregisteredPlaceStaysEmpty)
{
    auto environment = makeEnvironment(true);
    MainWindow window(*environment, {});
    ASSERT_NE(window.page(), nullptr);
    EXPECT_TRUE(window.page()->children().isEmpty());
    EXPECT_EQ(window.sidebar()->planBadge(), nullptr);
    EXPECT_EQ(window.sidebar()->quotaCard(), nullptr);
}

TEST_F(MainWindowTest, TheSidebarColumnKeepsItsWidthsAndNeverCollapses)
{
    auto environment = makeEnvironment(true);
    MainWindow window(*environment, namedViews());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.sidebar()->width(), MainWindow::sidebarIdealWidth);
    EXPECT_EQ(window.sidebar()->minimumWidth(), MainWindow::sidebarMinimumWidth);
    EXPECT_EQ(window.sidebar()->maximumWidth(), MainWindow::sidebarMaximumWidth);
    EXPECT_FALSE(window.splitter()->childrenCollapsible());
}

TEST_F(MainWindowTest, RowsAndCtrlDigitsSelectPagesAndFinishSetupOpensTheOnboarding)
{
    auto environment = makeEnvironment(true);
    environment->setSidebarSelection(std::nullopt);
    MainWindow window(*environment, namedViews());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const std::vector<SidebarItem*>& items = window.sidebar()->items();
    ASSERT_EQ(items.size(), 4u);
    QStringList titles;
    for (const SidebarItem* item : items)
        titles.append(item->data().title);
    EXPECT_EQ(titles, (QStringList {u"Home"_s, u"Dictation"_s, u"Quick Actions"_s, u"History"_s}));
    EXPECT_EQ(items[1]->data().symbol, u"waveform"_s);
    EXPECT_TRUE(items[0]->data().isSelected); // no selection draws Home selected

    QTest::mouseClick(items[2], Qt::LeftButton, {}, items[2]->rect().center());
    EXPECT_EQ(environment->sidebarSelection(), SidebarSection::actions);
    EXPECT_EQ(shownName(window), u"actions"_s);
    EXPECT_TRUE(items[2]->data().isSelected);
    EXPECT_FALSE(items[0]->data().isSelected);

    QTest::keyClick(&window, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(environment->sidebarSelection(), SidebarSection::history);
    EXPECT_EQ(shownName(window), u"history"_s);
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(shownName(window), u"dictation"_s);
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(shownName(window), u"home"_s);

    environment->settings().setHasCompletedOnboarding(false);
    EXPECT_EQ(window.content(), MainWindowContent::onboarding);
    EXPECT_EQ(shownName(window), u"onboarding"_s);
}

TEST_F(MainWindowTest, SettingsIsASheetWhileItsFlagIsSetAndClosingItClearsTheFlag)
{
    auto environment = makeEnvironment(true);
    MainWindow window(*environment, namedViews());
    environment->setShowsSettings(true);
    EXPECT_EQ(window.sheets().settings(), nullptr); // not before the window shows
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QDialog* sheet = window.sheets().settings();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_NE(sheet->findChild<QWidget*>(u"settings"_s), nullptr);

    sheet->reject(); // Escape or the window manager's close
    EXPECT_FALSE(environment->showsSettings());
    EXPECT_EQ(window.sheets().settings(), nullptr);

    environment->setShowsSettings(true);
    ASSERT_NE(window.sheets().settings(), nullptr);
    environment->setShowsSettings(false); // the sheet closed itself
    EXPECT_EQ(window.sheets().settings(), nullptr);
}

TEST_F(MainWindowTest, AccountRowOpensAccountHelpAndSettings)
{
    auto environment = makeEnvironment(true);
    MainWindow window(*environment, namedViews());
    AccountRow& row = window.sidebar()->accountRow();
    EXPECT_EQ(row.accountButton()->toolTip(), u"Account"_s);
    EXPECT_EQ(row.accountButton()->accessibleName(), u"Account, ada@ondrila.test"_s);
    EXPECT_EQ(row.helpButton()->toolTip(), u"Help & support"_s);
    EXPECT_EQ(row.helpButton()->accessibleName(), u"Help and support"_s);
    EXPECT_EQ(row.settingsButton()->toolTip(), u"Settings"_s);
    EXPECT_EQ(row.settingsButton()->accessibleName(), u"Settings"_s);

    environment->setSettingsPage(SettingsPage::history);
    row.settingsButton()->click();
    EXPECT_TRUE(environment->showsSettings());
    EXPECT_EQ(environment->settingsPage(), SettingsPage::history); // the page stays
    EXPECT_EQ(opens, 1);

    environment->setShowsSettings(false);
    row.accountButton()->click();
    EXPECT_TRUE(environment->showsSettings());
    EXPECT_EQ(environment->settingsPage(), SettingsPage::account);
    EXPECT_EQ(opens, 2);

    row.helpButton()->click();
    auto& opener = static_cast<FakeUrlOpener&>(*environment->platform().urlOpener);
    EXPECT_EQ(opener.opened, (QList<QUrl> {QUrl(u"http://127.0.0.1:1/help"_s)}));
}

TEST_F(MainWindowTest, BeforeTheAccountLoadsNoBadgeOrCardYetLabelAndInitials)
{
    auto environment = makeEnvironment(true);
    MainWindowViews views = namedViews();
    std::vector<std::function<void()>> cardActions;
    views.planBadge = [](Plan plan) {
        auto* badge = new QWidget;
        badge->setObjectName(displayName(plan));
        return badge;
    };
    views.quotaCard = [&](const MeResponse& me, std::function<void()> onAction) -> QWidget* {
        if (!me.usage.limit)
            return nullptr;
        cardActions.push_back(std::move(onAction));
        return new QWidget;
    };
    MainWindow window(*environment, views);
    SidebarView& sidebar = *window.sidebar();
    EXPECT_EQ(sidebar.planBadge(), nullptr);
    EXPECT_EQ(sidebar.quotaCard(), nullptr);
    EXPECT_EQ(sidebar.data().account.accountLabel, u"ada@ondrila.test"_s);
    EXPECT_EQ(static_cast<AccountButton*>(sidebar.accountRow().accountButton())->initials(), u"AO"_s);

    MeResponse me;
    me.plan = Plan::pro;
    me.profile.displayName = u"Ada Lovelace"_s;
    environment->auth().setMe(me);
    ASSERT_NE(sidebar.planBadge(), nullptr);
    EXPECT_EQ(sidebar.planBadge()->objectName(), u"Pro"_s);
    EXPECT_EQ(sidebar.quotaCard(), nullptr); // no limit
    EXPECT_EQ(static_cast<AccountButton*>(sidebar.accountRow().accountButton())->initials(), u"AL"_s);

    me.usage.limit = 2000;
    environment->auth().setMe(me);
    EXPECT_NE(sidebar.quotaCard(), nullptr);
    EXPECT_EQ(cardActions.size(), 1u);
}

} // namespace
} // namespace ondrila
