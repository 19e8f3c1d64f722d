#include "app/pages/home_view.h"

#include "tests/app/pages/history_pages_fixture.h"
#include "tests/core/stores/store_test_support.h"
#include "ui/design/action_card.h"
#include "ui/design/display_title.h"
#include "ui/design/ondrila_button.h"

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;

TEST(HomeGreetingTest, HourAndName)
{
    struct Case {
        int hour;
        std::optional<QString> name;
        QString expected;
    };
    const std::vector<Case> cases {
        {4, std::nullopt, u"Good evening"_s},
        {5, std::nullopt, u"Good morning"_s},
        {11, std::nullopt, u"Good morning"_s},
        {12, std::nullopt, u"Good afternoon"_s},
        {17, std::nullopt, u"Good afternoon"_s},
        {18, std::nullopt, u"Good evening"_s},
        {0, std::nullopt, u"Good evening"_s},
        {9, u"Ada Lovelace"_s, u"Good morning, Ada"_s},
        {9, u"  Ada  Lovelace"_s, u"Good morning, Ada"_s},
        {9, u"ada@example.com"_s, u"Good morning"_s},
        {9, u"Ada (ada@example.com)"_s, u"Good morning"_s},
        {9, u"   "_s, u"Good morning"_s},
        {9, u""_s, u"Good morning"_s},
        {9, u"Ada\tLovelace"_s, u"Good morning, Ada\tLovelace"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HomeView::greeting(c.hour, c.name), c.expected) << c.hour << " " << c.name.value_or(u"-"_s).toStdString();
}

TEST(HomeStatsTest, FiguresInTheLocale)
{
    using Stat = StatsStrip::Stat;
    const auto values = [](const std::vector<Stat>& stats) {
        QStringList shown;
        for (const Stat& stat : stats)
            shown.append(stat.value + u' ' + stat.unit);
        return shown;
    };
    EXPECT_EQ(values(HomeView::stats(std::nullopt, QLocale(u"en_US"_s))),
              (QStringList {u"0 min"_s, u"0 words"_s, u"0 WPM"_s, u"0 min saved"_s}));

    MeResponse me;
    me.stats = {.words = 12345, .audioMs = 90 * 60'000 + 3'000}; // 90.05 minutes
    EXPECT_EQ(values(HomeView::stats(me, QLocale(u"en_US"_s))),
              (QStringList {u"90.1 min"_s, u"12,345 words"_s, u"137 WPM"_s, u"219 min saved"_s}));
    me.stats = {.words = 1234567, .audioMs = 120 * 60'000};
    EXPECT_EQ(values(HomeView::stats(me, QLocale(u"de_DE"_s))),
              (QStringList {u"120 min"_s, u"1.234.567 words"_s, u"10288 WPM"_s, u"30.744 min saved"_s}));

    me.stats = {.words = 40, .audioMs = 5'000}; // under 0.1 minutes: no rate
    EXPECT_EQ(HomeView::stats(me, QLocale(u"en_US"_s))[2].value, u"0"_s);
    EXPECT_EQ(HomeView::stats(me, QLocale(u"en_US"_s))[2].symbol, u"bolt"_s);
}

class HomeViewTest : public ::testing::Test {
protected:
    HomeView& open()
    {
        view = std::make_unique<HomeView>(pages.homeServices());
        view->resize(900, 900);
        view->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isLoadRunning(); }));
        return *view;
    }

    QStringList recentOutputs() const
    {
        QStringList outputs;
        for (HistoryRow* row : view->recentRows())
            outputs.append(row->data().output);
        return outputs;
    }

    test::HistoryPages pages;
    std::unique_ptr<HomeView> view;
};

TEST_F(HomeViewTest, TitleNamesTheDictateShortcutAndFollowsChanges)
{
    pages.me->profile.email = u"ada@example.com"_s;
    pages.me->profile.displayName = u"Ada Lovelace"_s;
    open();
    EXPECT_EQ(view->title()->data().lead, u"Good morning, Ada."_s);
    EXPECT_EQ(view->title()->data().tail, u"Press Right Ctrl to talk."_s);
    ASSERT_EQ(view->cards().size(), 3u);
    EXPECT_EQ(view->cards()[0]->data().title, u"Dictate"_s);
    EXPECT_EQ(view->cards()[0]->data().keys, (QStringList {u"Right Ctrl"_s}));

    ShortcutSet shortcuts = pages.settings.shortcuts();
    shortcuts.dictate.with = Shortcut::Addition::space;
    pages.settings.setShortcuts(shortcuts);
    EXPECT_EQ(view->title()->data().tail, u"Press Right Ctrl + Space to talk."_s);
    EXPECT_EQ(view->cards()[0]->data().keys, (QStringList {u"Right Ctrl"_s, u"Space"_s}));
    EXPECT_EQ(view->cards()[2]->data().keys, shortcuts.ask.keyLabels());
}

TEST_F(HomeViewTest, SignedInWithoutANameTheGreetingStandsAlone)
{
    pages.me->profile = {}; // no display name, no e-mail: the account label reads "Signed in"
    pages.now = QDateTime(QDate(2026, 3, 4), QTime(18, 0));
    open();
    EXPECT_EQ(view->title()->data().lead, u"Good evening."_s);
    pages.me.reset();
    view->accountChanged();
    EXPECT_EQ(view->title()->data().lead, u"Good evening."_s);
    EXPECT_EQ(view->statsStrip()->data().stats[0].value, u"0"_s);
}

TEST_F(HomeViewTest, RecentHoldsTheThreeLatest)
{
    pages.serve(test::historyEntries(5));
    open();
    EXPECT_EQ(pages.historyRequests(), 1);
    EXPECT_FALSE(view->recentBlock()->isHidden());
    EXPECT_EQ(recentOutputs(), (QStringList {u"Text of e0"_s, u"Text of e1"_s, u"Text of e2"_s}));

    // A deleted row lets the fourth move up.
    view->recentRows()[1]->requestDelete();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.store.items().size() == 4; }));
    EXPECT_EQ(recentOutputs(), (QStringList {u"Text of e0"_s, u"Text of e2"_s, u"Text of e3"_s}));

    view->recentRows()[0]->copy();
    EXPECT_EQ(pages.clipboard.text(), u"Text of e0"_s);

    view->seeAllButton()->click();
    EXPECT_EQ(pages.historySelected, 1);

    // Back on Home with History loaded: nothing is sent.
    view->hide();
    view->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isLoadRunning(); }));
    EXPECT_EQ(pages.historyRequests(), 1);
}

TEST_F(HomeViewTest, RecentShowsFewerAndLeavesWhenEmpty)
{
    pages.serve(test::historyEntries(2));
    open();
    EXPECT_EQ(view->recentRows().size(), 2u);
    pages.serve({});
    ASSERT_FALSE(test::runToEnd(pages.store.refresh()));
    EXPECT_TRUE(view->recentBlock()->isHidden());
    EXPECT_TRUE(view->recentRows().empty());
}

TEST_F(HomeViewTest, SignedOutLoadsNothingUntilSignedIn)
{
    pages.signedIn = false;
    open();
    EXPECT_EQ(pages.historyRequests(), 0);
    pages.signedIn = true;
    view->accountChanged();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isLoadRunning(); }));
    EXPECT_EQ(pages.historyRequests(), 1);
}

} // namespace
} // namespace ondrila
