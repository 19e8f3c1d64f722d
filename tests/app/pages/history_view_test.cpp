#include "app/pages/history_view.h"

#include "app/pages/empty_state_panel.h"
#include "app/pages/history_list.h"
#include "app/pages/history_texts.h"
#include "tests/app/pages/history_pages_fixture.h"
#include "tests/core/stores/store_test_support.h"
#include "tests/support/frame_watcher.h"
#include "ui/account/progress_spinner.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/symbol_button.h"
#include "ui/design/text_label.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using test::historyEntry;

TEST(HistoryOverlayTest, FirstStateThatHolds)
{
    struct Case {
        HistoryOverlayInputs inputs;
        HistoryOverlay expected;
    };
    const HistoryRetention never = HistoryRetention::never;
    const std::vector<Case> cases {
        {{.hasItems = false, .isSignedIn = false, .hasError = true, .hasLoaded = true, .retention = never},
         HistoryOverlay::signedOut},
        {{.hasItems = false, .isSignedIn = true, .hasError = true, .hasLoaded = false}, HistoryOverlay::error},
        {{.hasItems = false, .isSignedIn = true, .hasError = false, .hasLoaded = false}, HistoryOverlay::loading},
        {{.hasItems = false, .isSignedIn = true, .hasError = false, .hasLoaded = true}, HistoryOverlay::empty},
        {{.hasItems = false, .isSignedIn = true, .hasError = false, .hasLoaded = true, .retention = never},
         HistoryOverlay::off},
        {{.hasItems = true, .isSignedIn = true, .hasError = true, .hasLoaded = true, .retention = never},
         HistoryOverlay::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(historyOverlay(c.inputs), c.expected) << int(c.expected);
}

TEST(HistorySectionsTest, LocalDaysLatestFirstInStoreOrder)
{
    const QTimeZone berlin("Europe/Berlin");
    const auto at = [&berlin](int day, int hour, int minute) {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute), berlin).toUTC();
    };
    // Store order, not time order, inside a day.
    const QList<HistoryItem> items {historyEntry(u"late"_s, at(3, 23, 59)), historyEntry(u"early"_s, at(4, 0, 1)),
                                    historyEntry(u"noon"_s, at(3, 12, 0)), historyEntry(u"night"_s, at(4, 22, 0))};
    const QList<HistorySection> sections = HistoryView::sections(items, berlin);
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].day, QDate(2026, 3, 4));
    EXPECT_EQ(sections[0].items, (QList<HistoryItem> {items[1], items[3]}));
    EXPECT_EQ(sections[1].day, QDate(2026, 3, 3));
    EXPECT_EQ(sections[1].items, (QList<HistoryItem> {items[0], items[2]}));

    // The same moments fall on other days in another zone.
    const QList<HistorySection> inTokyo = HistoryView::sections(items, QTimeZone("Asia/Tokyo"));
    EXPECT_EQ(inTokyo[0].day, QDate(2026, 3, 5));
}

// Every half hour over days with a change of clock, one at midnight, latest first and earliest
// first: each entry is in the section of its own local day, whether its neighbours are or not.
TEST(HistorySectionsTest, EachEntryInItsLocalDayAcrossClockChanges)
{
    struct Case {
        const char* zone;
        QDateTime latest;
    };
    const std::vector<Case> cases {
        {"Europe/Berlin", QDateTime(QDate(2026, 3, 30), QTime(6, 0), Qt::UTC)},
        {"Europe/Berlin", QDateTime(QDate(2026, 10, 26), QTime(6, 0), Qt::UTC)},
        {"America/Santiago", QDateTime(QDate(2026, 4, 6), QTime(6, 0), Qt::UTC)},
        {"America/Santiago", QDateTime(QDate(2026, 9, 7), QTime(6, 0), Qt::UTC)},
        {"Asia/Kolkata", QDateTime(QDate(2026, 3, 4), QTime(6, 0), Qt::UTC)},
    };
    for (const Case& c : cases) {
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid()) << c.zone;
        QList<HistoryItem> latestFirst;
        for (int step = 0; step < 3 * 48; ++step)
            latestFirst.append(historyEntry(QString::number(step), c.latest.addSecs(-step * 1800)));
        latestFirst.swapItemsAt(10, 60); // one out of order
        QList<HistoryItem> earliestFirst(latestFirst.crbegin(), latestFirst.crend());
        for (const QList<HistoryItem>& items : {latestFirst, earliestFirst}) {
            const QList<HistorySection> sections = HistoryView::sections(items, zone);
            QList<HistoryItem> listed;
            for (qsizetype index = 0; index < sections.size(); ++index) {
                if (index > 0) {
                    EXPECT_GT(sections[index - 1].day, sections[index].day) << c.zone;
                }
                for (const HistoryItem& item : sections[index].items) {
                    EXPECT_EQ(sections[index].day, item.createdAt.toTimeZone(zone).date())
                        << c.zone << " " << item.createdAt.toString(Qt::ISODate).toStdString();
                }
                listed += sections[index].items;
            }
            EXPECT_EQ(listed.size(), items.size()) << c.zone;
        }
    }
}

TEST(HistorySectionsTest, DayTitleInTheLocale)
{
    EXPECT_EQ(historyDayTitle(QDate(2026, 3, 4), QLocale(u"en_US"_s)), u"Wednesday, Mar 4"_s);
    EXPECT_EQ(historyDayTitle(QDate(2026, 3, 4), QLocale(u"de_DE"_s)), u"Mittwoch, 4. März"_s);
}

TEST(HistoryCaptionTest, LabelApplicationAndTime)
{
    FakeApplicationLookup applications;
    applications.names = {{u"org.gnome.TextEditor"_s, u"Text Editor"_s}, {u"Notes"_s, u"Notes.app"_s}};
    const QDateTime time(QDate(2026, 3, 4), QTime(14, 5));
    struct Case {
        HistoryItem item;
        QString expected;
    };
    const std::vector<Case> cases {
        {historyEntry(u"1"_s, time, ActionKind::dictate), u"Dictation · 14:05"_s},
        {historyEntry(u"2"_s, time, ActionKind::edit), u"Edit · 14:05"_s},
        {historyEntry(u"3"_s, time, ActionKind::ask), u"Ask · 14:05"_s},
        {historyEntry(u"4"_s, time, ActionKind::edit, u"Fix & Tidy"_s), u"Fix & Tidy · 14:05"_s},
        {historyEntry(u"5"_s, time, ActionKind::dictate, std::nullopt, u"org.gnome.TextEditor"_s),
         u"Dictation · Text Editor · 14:05"_s},
        {historyEntry(u"6"_s, time, ActionKind::ask, u"Translate"_s, u"Notes"_s), u"Translate · Notes · 14:05"_s},
        {historyEntry(u"7"_s, time, ActionKind::dictate, std::nullopt, u"unknown.App"_s), u"Dictation · 14:05"_s},
    };
    for (const Case& c : cases) {
        const QString caption = HistoryView::subtitle(c.item, applications, QLocale(u"de_DE"_s));
        EXPECT_EQ(caption, c.expected);
        EXPECT_TRUE(caption.contains(QChar(0x00B7)));
    }
}

TEST(HistoryCaptionTest, CopyLeavesTheOutputAlone)
{
    test::HistoryPages pages;
    pages.clipboard.contents = {{u"text/html"_s, "<b>old</b>"}, {u"text/plain"_s, "old"}};
    HistoryView::copy(historyEntry(u"a"_s, QDateTime::currentDateTime()), pages.pasteboard);
    ASSERT_EQ(pages.clipboard.contents.size(), 1u);
    EXPECT_EQ(pages.clipboard.text(), u"Text of a"_s);
}

class HistoryViewTest : public ::testing::Test {
protected:
    HistoryView& open()
    {
        view = std::make_unique<HistoryView>(pages.historyServices());
        view->resize(720, 600);
        view->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isReloadRunning(); }));
        return *view;
    }

    QStringList shownIds() const
    {
        QStringList ids;
        for (HistoryRow* row : view->list()->rows())
            ids.append(row->data().output.mid(QStringLiteral("Text of ").size()));
        return ids;
    }

    test::HistoryPages pages;
    std::unique_ptr<HistoryView> view;
};

TEST_F(HistoryViewTest, PanelsSayWhyTheListIsEmpty)
{
    pages.api->failNext(Operation::history, APIError::server(500, u"down"_s, u"Server <b>down</b> & out"_s));
    open();
    EXPECT_EQ(view->overlay(), HistoryOverlay::error);
    EXPECT_EQ(view->emptyState()->titleLabel()->text(), HistoryTexts::errorTitle());
    EXPECT_EQ(view->emptyState()->descriptionLabel()->text(), u"Server <b>down</b> & out"_s);
    EXPECT_EQ(view->emptyState()->descriptionLabel()->textFormat(), Qt::PlainText);
    ASSERT_TRUE(view->emptyState()->button()->isVisible());

    // "Try Again" loads again; an empty History kept forever is "Nothing here yet".
    view->emptyState()->button()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.store.hasLoaded(); }));
    EXPECT_EQ(view->overlay(), HistoryOverlay::empty);
    EXPECT_FALSE(view->emptyState()->button()->isVisible());

    pages.me->settings.historyRetention = HistoryRetention::never;
    view->accountChanged();
    EXPECT_EQ(view->overlay(), HistoryOverlay::off);
    EXPECT_EQ(view->emptyState()->titleLabel()->text(), u"History is off"_s);
    view->emptyState()->button()->click();
    EXPECT_EQ(pages.settingsOpened, 1);

    pages.signedIn = false;
    view->accountChanged();
    EXPECT_EQ(view->overlay(), HistoryOverlay::signedOut);

    view->settingsButton()->click();
    EXPECT_EQ(pages.settingsOpened, 2);
    EXPECT_EQ(view->settingsButton()->toolTip(), u"History settings: how long it keeps things, Delete All"_s);
}

TEST_F(HistoryViewTest, LoadingShowsTheSpinnerUntilTheFirstPage)
{
    pages.api->setDelay(Operation::history, std::chrono::milliseconds(50));
    pages.me.reset(); // no account data: History counts as kept
    view = std::make_unique<HistoryView>(pages.historyServices());
    view->show();
    EXPECT_EQ(view->overlay(), HistoryOverlay::loading);
    EXPECT_TRUE(view->loadingIndicator()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isReloadRunning(); }));
    EXPECT_EQ(view->overlay(), HistoryOverlay::empty);
}

TEST_F(HistoryViewTest, RowsByDayWithCopyAndDelete)
{
    pages.me->settings.historyRetention = HistoryRetention::never; // entries still show
    pages.serve(test::historyEntries(3, std::chrono::minutes(600)));
    open();
    EXPECT_EQ(view->overlay(), HistoryOverlay::none);
    EXPECT_EQ(shownIds(), (QStringList {u"e0"_s, u"e1"_s, u"e2"_s}));
    ASSERT_EQ(view->list()->headers().size(), 2u);
    EXPECT_EQ(view->list()->headers()[0]->text(), historyDayTitle(QDate(2026, 3, 4), view->locale()));

    view->list()->row(u"e1"_s)->copy();
    EXPECT_EQ(pages.clipboard.text(), u"Text of e1"_s);

    pages.api->hold(Operation::deleteHistoryItem);
    view->list()->row(u"e1"_s)->requestDelete();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.store.items().size() == 2; }));
    EXPECT_EQ(shownIds(), (QStringList {u"e0"_s, u"e2"_s})); // before the server answers
    EXPECT_EQ(pages.api->calls(Operation::deleteHistoryItem).size(), 1);
    // The answer comes while the store still lives, not in a later test.
    EXPECT_TRUE(pages.api->release(Operation::deleteHistoryItem));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownIds(), (QStringList {u"e0"_s, u"e2"_s}));
}

TEST_F(HistoryViewTest, APageMadeAfterTheStoreLoadedShowsItsEntries)
{
    pages.serve(test::historyEntries(3, std::chrono::minutes(600)));
    open();
    ASSERT_EQ(shownIds().size(), 3);
    view.reset();
    open();
    EXPECT_EQ(shownIds().size(), 3);
}

TEST_F(HistoryViewTest, TheSpinnerRowFetchesTheNextPageOncePerEntry)
{
    pages.serve(test::historyEntries(2), true);
    pages.api->setDelay(Operation::history, std::chrono::milliseconds(1));
    open();
    // Two rows leave the spinner row on screen: it asks for the next page once.
    EXPECT_TRUE(view->spinnerRow()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.historyRequests() == 2; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pages.store.isLoading(); }));
    const QJsonObject second = pages.api->calls(Operation::history)[1].argument.toObject();
    EXPECT_EQ(second.value(u"before"_s).toString(), u"cursor"_s);

    // The page repeats the same ids and a cursor: the row stays on screen and asks nothing more.
    view->resize(720, 620);
    QTest::qWait(20);
    EXPECT_EQ(pages.historyRequests(), 2);

    // A long page pushes it off screen; scrolling back down brings it in again.
    pages.serve(test::historyEntries(40, std::chrono::minutes(30), 2), true);
    ASSERT_FALSE(test::runToEnd(pages.store.loadMore()));
    EXPECT_EQ(pages.historyRequests(), 3);
    QScrollBar* bar = view->scrollArea()->verticalScrollBar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.historyRequests() == 4; }));

    // Without a further page there is no spinner row.
    pages.serve(test::historyEntries(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pages.store.isLoading(); }));
    ASSERT_FALSE(test::runToEnd(pages.store.refresh()));
    EXPECT_FALSE(view->spinnerRow()->isVisible());
}

// The next page, come from the server while the view shows the end, is in the first frame after
// it: the list holds its new rows' height then, not a frame later.
TEST_F(HistoryViewTest, ThePageThatComesAtTheEndIsInTheFirstFrameAfterIt)
{
    pages.serve(test::historyEntries(30), true);
    open();
    pages.api->hold(Operation::history);
    QScrollBar* bar = view->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        bar->setValue(bar->maximum());
        return pages.historyRequests() == 2;
    }));
    pages.serve(test::historyEntries(30, std::chrono::minutes(30), 30), true);

    std::optional<std::pair<int, int>> heldAndNeeded; // at the first frame with the new entries
    test::FrameWatcher watcher(*view, [&] {
        if (!heldAndNeeded && pages.store.items().size() == 60)
            heldAndNeeded = std::pair(view->list()->height(), view->list()->sizeHint().height());
    });
    ASSERT_TRUE(pages.api->release(Operation::history));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heldAndNeeded.has_value(); }));
    EXPECT_EQ(heldAndNeeded->first, heldAndNeeded->second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pages.store.isLoading(); }));
}

TEST_F(HistoryViewTest, TheSpinnerRowShownDuringAReloadAsksOnceItEnds)
{
    pages.serve(test::historyEntries(2), true);
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.historyRequests() == 2 && !pages.store.isLoading(); }));

    // Shown again, the page reloads; the spinner row is painted while the store is busy with it.
    pages.api->hold(Operation::history);
    view->hide();
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.historyRequests() == 3; }));
    ASSERT_TRUE(view->spinnerRow()->isVisible());
    QPaintEvent paint(view->spinnerRow()->rect());
    QApplication::sendEvent(view->spinnerRow(), &paint);
    EXPECT_EQ(pages.historyRequests(), 3);

    EXPECT_TRUE(pages.api->release(Operation::history));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.historyRequests() == 4; }));
    // The answer comes while the store still lives, not in a later test.
    EXPECT_TRUE(pages.api->release(Operation::history));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pages.store.isLoading(); }));
}

TEST_F(HistoryViewTest, TheKeyboardAtTheLastEntryBringsTheNextPage)
{
    pages.serve(test::historyEntries(50), true);
    open();
    ASSERT_EQ(pages.historyRequests(), 1);
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->list()->focusEntry(u"e0"_s, Qt::TabFocusReason);
    for (int step = 1; step < 50; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(view->list()->row(u"e49"_s), nullptr);
    EXPECT_TRUE(view->list()->row(u"e49"_s)->hasFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.historyRequests() == 2; }));
}

TEST_F(HistoryViewTest, EachVisitAndSignInReloads)
{
    pages.serve(test::historyEntries(2));
    open();
    EXPECT_EQ(pages.historyRequests(), 1);
    view->hide();
    view->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isReloadRunning(); }));
    EXPECT_EQ(pages.historyRequests(), 2);

    pages.signedIn = false;
    view->accountChanged();
    EXPECT_EQ(pages.historyRequests(), 2);
    pages.signedIn = true;
    view->accountChanged();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isReloadRunning(); }));
    EXPECT_EQ(pages.historyRequests(), 3);

    // Hiding stops a reload: nothing is shown of it.
    pages.api->setDelay(Operation::history, std::chrono::milliseconds(5000));
    view->hide();
    view->show();
    view->hide();
    EXPECT_FALSE(view->isReloadRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pages.store.isLoading(); }));
    EXPECT_EQ(pages.store.errorMessage(), std::nullopt);
}

} // namespace
} // namespace ondrila
