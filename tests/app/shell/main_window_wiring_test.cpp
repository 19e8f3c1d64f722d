#include "app/account/billing_model.h"
#include "app/shell/help_url.h"
#include "app/shell/main_window.h"
#include "app/shell/main_window_sheets.h"
#include "app/shell/main_window_views.h"
#include "app/shell/sidebar_view.h"
#include "platform/desktop/fake/fake_url_opener.h"
#include "tests/app/settings/dev_server_settings_fixture.h"
#include "ui/account/quota_card.h"
#include "ui/design/ondrila_button.h"

#include <QMenu>
#include <QMenuBar>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// The main window with the program's own sheets and sidebar views on the graph of the
// development server's signed-in account; the pages stay empty.
class MainWindowWiringTest : public test::DevServerSettingsFixture {
protected:
    void SetUp() override
    {
        startGraph();
        // A user past the setup, with the access it asks for: the window shows its pages.
        fakes.accessibilityStatus->enabled = true;
        environment->settings().setHasCompletedOnboarding(true);
        ASSERT_TRUE(accountLoaded());
        ASSERT_TRUE(environment->settings().hasCompletedOnboarding());
        const MainWindowViews program = mainWindowViews();
        MainWindowViews views;
        views.settings = program.settings;
        views.planPicker = program.planPicker;
        views.quotaCard = program.quotaCard;
        window = std::make_unique<MainWindow>(*environment, views);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The menu bar's item with this text.
    QAction* menuItem(const QString& text) const
    {
        for (QAction* menu : window->findChild<QMenuBar*>()->actions()) {
            for (QAction* item : menu->menu()->actions()) {
                if (item->text() == text)
                    return item;
            }
        }
        return nullptr;
    }

    const QList<QUrl>& opened() const { return static_cast<FakeUrlOpener&>(*environment->platform().urlOpener).opened; }

    // Sets the account's payment state and clicks the quota card's button.
    void clickQuotaCard(Plan plan, SubscriptionInfo::Status status, const QString& title)
    {
        MeResponse me = *environment->auth().me();
        me.plan = plan;
        me.subscription = SubscriptionInfo {.plan = PaidPlan::hobby, .status = status};
        me.usage.limit = 2000;
        environment->auth().setMe(me);
        auto* card = qobject_cast<QuotaCard*>(window->sidebar()->quotaCard());
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(card->button()->data().title, title);
        card->button()->click();
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowWiringTest, TheMenuOpensSettingsAndTheHelpPage)
{
    QAction* settings = menuItem(u"Settings…"_s);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    environment->setSettingsPage(SettingsPage::audio);
    settings->trigger();
    EXPECT_TRUE(environment->showsSettings());
    EXPECT_EQ(environment->settingsPage(), SettingsPage::audio); // the page it last showed
    EXPECT_NE(window->sheets().settings(), nullptr);

    QAction* help = menuItem(u"Ondrila Help"_s);
    ASSERT_NE(help, nullptr);
    help->trigger();
    EXPECT_EQ(opened(), (QList<QUrl> {helpURL(environment->config())}));
}

TEST_F(MainWindowWiringTest, ThePlanPickerComesBackOnceSettingsCloses)
{
    environment->openSettings(SettingsPage::plan);
    ASSERT_NE(window->sheets().settings(), nullptr);
    environment->billing().showPlans(); // from the Settings plan page
    EXPECT_EQ(window->sheets().planPicker(), nullptr); // Settings shows its own

    window->sheets().settings()->reject();
    EXPECT_FALSE(environment->showsSettings());
    EXPECT_TRUE(environment->billing().showsPicker());
    QDialog* picker = window->sheets().planPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());

    picker->reject(); // Close or Escape
    EXPECT_FALSE(environment->billing().showsPicker());
    EXPECT_EQ(window->sheets().planPicker(), nullptr);
}

TEST_F(MainWindowWiringTest, AFailedPaymentOpensThePortalAndAnyOtherCardThePicker)
{
    clickQuotaCard(Plan::free, SubscriptionInfo::Status::pastDue, u"Update card"_s);
    ASSERT_TRUE(eventually([&] { return !opened().isEmpty(); }));
    EXPECT_EQ(opened().front().path(), u"/billing/portal"_s);
    EXPECT_FALSE(environment->billing().showsPicker());

    struct Row {
        Plan plan;
        SubscriptionInfo::Status status;
        QString title;
    };
    const std::vector<Row> rows {
        {Plan::free, SubscriptionInfo::Status::ended, u"Get more words"_s},
        {Plan::hobby, SubscriptionInfo::Status::pastDue, u"Go unlimited with Pro"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title.toStdString());
        environment->billing().setShowsPicker(false);
        clickQuotaCard(row.plan, row.status, row.title);
        EXPECT_TRUE(environment->billing().showsPicker());
        EXPECT_NE(window->sheets().planPicker(), nullptr);
        EXPECT_EQ(opened().size(), 1); // no other portal
    }
}

} // namespace
} // namespace ondrila
