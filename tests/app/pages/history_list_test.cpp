#include "app/pages/history_list.h"

#include "app/pages/history_view.h"
#include "tests/app/pages/history_pages_fixture.h"
#include "tests/support/frame_watcher.h"
#include "ui/design/line_limited_label.h"
#include "ui/design/text_label.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QString longText = u"A long entry that wraps onto several lines in the list: it goes on about the launch, the "
                         "review, the screenshots, the announcement and the help pages, and then on a little more "
                         "so that three lines are never enough for all of it, whatever the width."_s;

TEST(HistoryColumnTest, ItemsInABand)
{
    HistoryColumn column;
    EXPECT_EQ(column.itemsIn(0, 100), (std::pair {0, 0}));
    column.setHeights({10, 0, 20, 30}); // tops 0, 10, 10, 30
    EXPECT_EQ(column.top(3), 30);
    EXPECT_EQ(column.total(), 60);
    struct Case {
        int top;
        int bottom;
        std::pair<int, int> expected;
    };
    const std::vector<Case> cases {
        {0, 5, {0, 1}},    {5, 15, {0, 3}},   {10, 30, {2, 3}},   {29, 31, {2, 4}},
        {59, 100, {3, 4}}, {60, 100, {4, 4}}, {-50, 0, {0, 0}},   {-50, 1, {0, 1}},
        {20, 20, {0, 0}},  {-10, 200, {0, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column.itemsIn(c.top, c.bottom), c.expected) << c.top << "–" << c.bottom;
}

QString entryName(const QString& id)
{
    return HistoryRowTexts::accessibleName(u"Text of "_s + id, id);
}

// The list in a scroll area on screen, as the History page holds it.
class HistoryListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scroll.setWidgetResizable(true);
        list = new HistoryList({.rowData = [this](const HistoryItem& item) {
                                    ++rowsLaidOut;
                                    return HistoryRow::Data {ActionTheme::forKind(item.kind), item.output, item.id};
                                },
                                .onCopy = [](const HistoryItem&) {},
                                .onDelete = [](const HistoryItem&) {}});
        scroll.setWidget(list);
        list->setScrollArea(&scroll);
        scroll.resize(720, 600);
        scroll.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll));
    }

    void setEntries(const QList<HistoryItem>& entries)
    {
        items = entries;
        list->setSections(HistoryView::sections(items, QTimeZone::systemTimeZone()));
        settle();
    }

    // Short entries, then from `shortCount` on entries taller than the list guesses.
    QList<HistoryItem> shortThenWide(int count, int shortCount);

    static void settle()
    {
        for (int pass = 0; pass < 10; ++pass)
            QCoreApplication::processEvents();
    }

    void scrollTo(int value)
    {
        scroll.verticalScrollBar()->setValue(value);
        settle();
    }

    QRect shown() const { return QRect(list->mapFrom(scroll.viewport(), QPoint(0, 0)), scroll.viewport()->size()); }

    // Every entry's place follows from the heights above it, and each widget stands in its place
    // at the height it asks for.
    void expectConsistent() const
    {
        int bottom = 0;
        for (const HistoryItem& item : items) {
            const QRect place = list->rowGeometry(item.id);
            EXPECT_GE(place.top(), bottom) << item.id.toStdString();
            bottom = place.bottom() + 1;
            if (HistoryRow* row = list->row(item.id)) {
                EXPECT_EQ(row->geometry(), place) << item.id.toStdString();
                EXPECT_EQ(row->heightForWidth(list->width()), place.height()) << item.id.toStdString();
            }
        }
        EXPECT_EQ(list->sizeHint().height(), bottom);
    }

    QScrollArea scroll;
    HistoryList* list = nullptr;
    QList<HistoryItem> items;
    int rowsLaidOut = 0; // entries given to a row, shown or measuring
};

TEST_F(HistoryListTest, OnlyTheRowsOnScreenHaveWidgetsAsItScrolls)
{
    QList<HistoryItem> entries = test::historyEntries(200, std::chrono::minutes(30));
    for (qsizetype index = 0; index < entries.size(); index += 7)
        entries[index].output = longText.left(40 + int(index));
    setEntries(entries);
    const std::vector<HistoryRow*> first = list->rows();
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first.size(), 40u);
    EXPECT_EQ(first.front(), list->row(u"e0"_s));
    EXPECT_FALSE(list->headers().empty());
    const QRect band = shown().adjusted(0, -HistoryList::buildMargin, 0, HistoryList::buildMargin);
    for (HistoryRow* row : first)
        EXPECT_TRUE(row->geometry().intersects(band));
    expectConsistent();

    // At the end, then back at the top, the places measured without
    // widgets hold once the widgets are built.
    for (int value = -1; value != scroll.verticalScrollBar()->maximum();) {
        value = scroll.verticalScrollBar()->maximum();
        scrollTo(value);
    }
    ASSERT_NE(list->row(u"e199"_s), nullptr);
    EXPECT_EQ(list->row(u"e0"_s), nullptr);
    EXPECT_LT(list->rows().size(), 40u);
    expectConsistent();
    const QRect last = list->rowGeometry(u"e199"_s);
    scrollTo(0);
    EXPECT_EQ(list->row(u"e199"_s), nullptr);
    scrollTo(scroll.verticalScrollBar()->maximum());
    EXPECT_EQ(list->row(u"e199"_s)->geometry(), last);

    // A wheel step keeps the widgets still in view for their entries.
    scrollTo(0);
    std::vector<std::pair<HistoryRow*, QString>> top;
    for (HistoryRow* row : list->rows())
        top.emplace_back(row, row->data().caption);
    scrollTo(60);
    const auto kept = std::count_if(top.begin(), top.end(), [this](const std::pair<HistoryRow*, QString>& shown) {
        return list->row(shown.second) == shown.first;
    });
    EXPECT_GE(std::size_t(kept) + 2, top.size());
}

TEST_F(HistoryListTest, ARowGivenAnotherEntryShowsItAndActsOnIt)
{
    QStringList copied;
    QStringList deleted;
    auto* list = new HistoryList({.rowData = [](const HistoryItem& item) {
                                      return HistoryRow::Data {ActionTheme::forKind(item.kind), item.output, item.id};
                                  },
                                  .onCopy = [&copied](const HistoryItem& item) { copied.append(item.id); },
                                  .onDelete = [&deleted](const HistoryItem& item) { deleted.append(item.id); }});
    scroll.setWidget(list); // in place of the fixture's
    this->list = list;
    list->setScrollArea(&scroll);
    setEntries(test::historyEntries(200, std::chrono::minutes(30)));
    const std::vector<HistoryRow*> first = list->rows();

    scrollTo(scroll.verticalScrollBar()->maximum());
    const std::vector<HistoryRow*> last = list->rows();
    const auto reused = std::find_first_of(last.begin(), last.end(), first.begin(), first.end());
    ASSERT_NE(reused, last.end());
    HistoryRow* row = *reused;
    const QString id = row->data().caption;
    EXPECT_EQ(list->row(id), row);
    EXPECT_EQ(row->outputLabel()->fullText(), u"Text of "_s + id);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), entryName(id));
    expectConsistent();

    // A Delete asked for just before the row is given another entry deletes the one it showed.
    row->requestDelete();
    scroll.verticalScrollBar()->setValue(0);
    EXPECT_NE(list->row(id), row);
    settle();
    EXPECT_EQ(deleted, QStringList {id});

    scrollTo(scroll.verticalScrollBar()->maximum());
    ASSERT_NE(list->row(id), nullptr);
    list->row(id)->copy();
    EXPECT_EQ(copied, QStringList {id});
}

// A text the list guesses at one line from its length in the font's average character width,
// which wraps in `label`: its letters are wider than the average.
QString wideText(const QLabel& label)
{
    const int width = label.contentsRect().width();
    const int perLine = width / label.fontMetrics().averageCharWidth();
    QString text;
    while (text.size() + 6 < perLine)
        text += u"WWWWW "_s;
    text = text.trimmed();
    EXPECT_GT(label.fontMetrics().horizontalAdvance(text), width);
    return text;
}

QList<HistoryItem> HistoryListTest::shortThenWide(int count, int shortCount)
{
    QList<HistoryItem> entries = test::historyEntries(count, std::chrono::minutes(20));
    setEntries(entries);
    const QString wide = wideText(*list->rows().front()->outputLabel());
    for (qsizetype index = shortCount; index < entries.size(); ++index)
        entries[index].output = wide;
    return entries;
}

TEST_F(HistoryListTest, EntriesBelowTheViewGetTheirHeightAsTheyComeNearAndNothingAboveMoves)
{
    setEntries(shortThenWide(150, 100));
    const int estimated = list->rowGeometry(u"e149"_s).height();
    EXPECT_EQ(estimated, list->rowGeometry(u"e0"_s).height());
    EXPECT_EQ(list->sizeHint().height(), list->rowGeometry(u"e149"_s).bottom() + 1);

    // Wheel steps to the end: a row is built at its place, which it keeps from then on.
    QHash<QString, QRect> seen;
    QScrollBar* bar = scroll.verticalScrollBar();
    for (int value = 0;; value += 60) {
        bar->setValue(std::min(value, bar->maximum()));
        for (HistoryRow* row : list->rows()) {
            if (!seen.contains(row->data().caption))
                seen.insert(row->data().caption, row->geometry());
        }
        settle();
        expectConsistent();
        if (value >= bar->maximum())
            break;
    }
    EXPECT_EQ(seen.size(), items.size());
    for (auto place = seen.cbegin(); place != seen.cend(); ++place)
        EXPECT_EQ(list->rowGeometry(place.key()), place.value()) << place.key().toStdString();
    EXPECT_GT(list->rowGeometry(u"e149"_s).height(), estimated);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(list->sizeHint().height(), list->rowGeometry(u"e149"_s).bottom() + 1);
}

TEST_F(HistoryListTest, TheEndShowsTheLastEntryThoughTheEntriesAboveItAreTallerThanEstimated)
{
    // Every entry below those on screen is taller than guessed.
    const QList<HistoryItem> entries = shortThenWide(150, 20);
    setEntries(entries);
    QScrollBar* bar = scroll.verticalScrollBar();
    scrollTo(bar->maximum());
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(list->rowGeometry(u"e149"_s).intersects(shown()));
    expectConsistent();

    // Entries added at the end while it shows are not scrolled to: the last entry stays in its place.
    const int lastOnScreen = list->rowGeometry(u"e149"_s).top() - shown().top();
    setEntries(entries + test::historyEntries(200, std::chrono::minutes(30)).mid(150));
    EXPECT_EQ(list->rowGeometry(u"e149"_s).top() - shown().top(), lastOnScreen);
    EXPECT_LT(bar->value(), bar->maximum());
}

TEST_F(HistoryListTest, TheEndLaysOutOnlyTheEntriesNearItAndTheViewHoldsStillAsThoseAboveAreMeasured)
{
    // Entries of every length, as a real history has.
    QList<HistoryItem> entries = test::historyEntries(400, std::chrono::minutes(10));
    for (qsizetype index = 0; index < entries.size(); ++index)
        entries[index].output = longText.left(20 + int(index * 37 % longText.size()));
    setEntries(entries);
    QScrollBar* bar = scroll.verticalScrollBar();
    rowsLaidOut = 0;
    scrollTo(bar->maximum());
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(list->rowGeometry(u"e399"_s).intersects(shown()));
    EXPECT_LT(rowsLaidOut, 100);
    expectConsistent();

    // Steps back up: what is on screen moves by the step alone, however tall the entries
    // measured above it turn out.
    while (bar->value() > 0) {
        const std::vector<HistoryRow*> before = list->rows();
        QHash<HistoryRow*, int> onScreen;
        for (HistoryRow* row : before)
            onScreen.insert(row, row->geometry().top() - shown().top());
        const int step = std::min(150, bar->value());
        scrollTo(bar->value() - step);
        for (HistoryRow* row : list->rows()) {
            if (onScreen.contains(row) && row->geometry().intersects(shown())) {
                ASSERT_EQ(row->geometry().top() - shown().top(), onScreen.value(row) + step)
                    << row->data().caption.toStdString();
            }
        }
    }
    EXPECT_TRUE(list->rowGeometry(u"e0"_s).intersects(shown()));
    expectConsistent();
}

// The frame that shows where the view moved to, or the entries that came, is painted before the
// rows beyond the viewport are built, also when the change comes in a posted event, as a page
// from the server does.
TEST_F(HistoryListTest, TheFrameIsPaintedBeforeTheRowsBeyondTheViewAreBuilt)
{
    const QList<HistoryItem> entries = test::historyEntries(300, std::chrono::minutes(30));
    QScrollBar* bar = scroll.verticalScrollBar();
    struct Case {
        const char* what;
        qsizetype listedBefore;
        std::function<void()> change;
    };
    const std::vector<Case> cases {
        {"a jump of the view", entries.size(), [bar] { bar->setValue(bar->maximum() / 2); }},
        {"a page at the end", 30,
         [&] {
             items = entries;
             list->setSections(HistoryView::sections(items, QTimeZone::systemTimeZone()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setEntries(entries.first(c.listedBefore));
        scrollTo(bar->maximum());
        QSet<QString> builtBefore;
        for (HistoryRow* row : list->rows())
            builtBefore.insert(row->data().caption);
        const auto newRowsBeyondView = [&] {
            const std::vector<HistoryRow*> rows = list->rows();
            return std::count_if(rows.begin(), rows.end(), [&](HistoryRow* row) {
                return !row->geometry().intersects(shown()) && !builtBefore.contains(row->data().caption);
            });
        };
        bool changed = false;
        std::optional<long> atFrame;
        test::FrameWatcher watcher(scroll, [&] {
            if (changed && !atFrame)
                atFrame = newRowsBeyondView();
        });
        QMetaObject::invokeMethod(
            &scroll,
            [&] {
                c.change();
                changed = true;
            },
            Qt::QueuedConnection);
        settle();
        ASSERT_TRUE(atFrame);
        EXPECT_EQ(*atFrame, 0);
        EXPECT_GT(newRowsBeyondView(), 0);
        expectConsistent();
    }
}

TEST_F(HistoryListTest, AnEntryFarBelowTakesTheFocusAtItsOwnHeightInView)
{
    setEntries(shortThenWide(150, 100));
    list->focusEntry(u"e120"_s);
    settle();
    HistoryRow* row = list->row(u"e120"_s);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->hasFocus());
    EXPECT_TRUE(shown().contains(row->geometry()));
    EXPECT_GT(row->height(), list->rowGeometry(u"e0"_s).height());
    expectConsistent();
}

TEST_F(HistoryListTest, AnotherPageAndChangedEntriesKeepTheRowsShown)
{
    setEntries(test::historyEntries(30));
    const std::vector<HistoryRow*> before = list->rows();
    const int height = list->sizeHint().height();

    QList<HistoryItem> more = items + test::historyEntries(30, std::chrono::minutes(90), 30);
    setEntries(more);
    EXPECT_EQ(list->rows(), before);
    EXPECT_GT(list->sizeHint().height(), height);

    // A changed entry keeps its row, which shows the new text at its new height.
    more[1].output = longText;
    setEntries(more);
    EXPECT_EQ(list->row(u"e1"_s), before[1]);
    EXPECT_EQ(list->row(u"e1"_s)->outputLabel()->fullText(), longText);
    expectConsistent();

    // An entry gone takes its row with it; the rows below move up.
    more.removeAt(0);
    setEntries(more);
    EXPECT_EQ(list->row(u"e0"_s), nullptr);
    EXPECT_EQ(list->row(u"e1"_s), before[1]);
    expectConsistent();
}

TEST_F(HistoryListTest, AnExpandedRowMovesTheRowsBelowAndKeepsItsStateOffScreen)
{
    QList<HistoryItem> entries = test::historyEntries(100, std::chrono::minutes(20));
    entries[1].output = longText + u"\n\n"_s + longText;
    setEntries(entries);
    HistoryRow* row = list->row(u"e1"_s);
    const QRect below = list->rowGeometry(u"e2"_s);

    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 2, 2));
    settle();
    ASSERT_TRUE(row->isExpanded());
    const int grown = list->rowGeometry(u"e2"_s).top() - below.top();
    EXPECT_GT(grown, 0);
    EXPECT_EQ(list->rowGeometry(u"e2"_s).top(), row->geometry().bottom() + 1);
    expectConsistent();

    scrollTo(scroll.verticalScrollBar()->maximum());
    EXPECT_EQ(list->row(u"e1"_s), row);
    scrollTo(0);
    EXPECT_TRUE(row->isExpanded());

    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 2, 2));
    settle();
    EXPECT_EQ(list->rowGeometry(u"e2"_s), below);
    expectConsistent();
}

TEST_F(HistoryListTest, AResizeMeasuresEveryEntryAgain)
{
    QList<HistoryItem> entries = test::historyEntries(120, std::chrono::minutes(20));
    for (HistoryItem& item : entries)
        item.output = longText.left(90);
    setEntries(entries);
    const QRect wide = list->rowGeometry(u"e119"_s);

    scroll.resize(300, 600);
    settle();
    const QRect narrow = list->rowGeometry(u"e119"_s);
    EXPECT_GT(narrow.height(), wide.height());
    EXPECT_LT(narrow.width(), wide.width());
    expectConsistent();
    scrollTo(scroll.verticalScrollBar()->maximum());
    EXPECT_EQ(list->row(u"e119"_s)->geometry(), narrow);
}

TEST_F(HistoryListTest, AssistiveTechnologiesReachEveryEntryWithOrWithoutItsWidget)
{
    QList<HistoryItem> copied;
    auto* list = new HistoryList({.rowData = [](const HistoryItem& item) {
                                      return HistoryRow::Data {ActionTheme::forKind(item.kind), item.output, item.id};
                                  },
                                  .onCopy = [&copied](const HistoryItem& item) { copied.append(item); },
                                  .onDelete = [](const HistoryItem&) {}});
    scroll.setWidget(list); // in place of the fixture's
    this->list = list;
    list->setScrollArea(&scroll);
    setEntries(test::historyEntries(200, std::chrono::minutes(30)));
    const QList<HistorySection> sections = HistoryView::sections(items, QTimeZone::systemTimeZone());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
    EXPECT_EQ(accessible->role(), QAccessible::List);
    ASSERT_EQ(accessible->childCount(), items.size() + sections.size());
    EXPECT_EQ(accessible->child(accessible->childCount()), nullptr);
    QStringList names;
    int withoutWidget = 0;
    for (int index = 0; index < accessible->childCount(); ++index) {
        QAccessibleInterface* child = accessible->child(index);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(accessible->indexOfChild(child), index);
        EXPECT_EQ(child->parent(), accessible);
        names.append(child->text(QAccessible::Name));
        if (!child->object()) {
            ++withoutWidget;
            EXPECT_TRUE(child->state().offscreen) << index;
        }
    }
    EXPECT_GT(withoutWidget, 150);
    for (const HistoryItem& item : std::as_const(items))
        EXPECT_TRUE(names.contains(entryName(item.id))) << item.id.toStdString();
    EXPECT_TRUE(names.contains(historyDayTitle(sections.front().day, list->locale())));
    EXPECT_TRUE(names.indexOf(entryName(u"e0"_s)) < names.indexOf(entryName(u"e199"_s)));

    // An entry without a widget: its place in the column, the rows' actions, and the focus builds
    // its row in view.
    const int last = int(names.indexOf(entryName(u"e199"_s)));
    QAccessibleInterface* element = accessible->child(last);
    ASSERT_EQ(element->object(), nullptr);
    EXPECT_EQ(element->role(), QAccessible::ListItem);
    const QRect place = list->rowGeometry(u"e199"_s);
    EXPECT_EQ(element->rect(), QRect(list->mapToGlobal(place.topLeft()), place.size()));
    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(HistoryRowTexts::copy());
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied.front().id, u"e199"_s);
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    settle();
    HistoryRow* row = list->row(u"e199"_s);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->hasFocus());
    EXPECT_TRUE(shown().contains(row->geometry()));
    EXPECT_EQ(accessible->child(last)->object(), row);

    // An entry gone leaves the list, and its element with it.
    const QAccessible::Id gone = QAccessible::uniqueId(accessible->child(int(names.indexOf(entryName(u"e100"_s)))));
    items.removeAt(100);
    setEntries(items);
    EXPECT_EQ(QAccessible::accessibleInterface(gone), nullptr);
    EXPECT_EQ(accessible->childCount(), items.size() + sections.size());
}

// The list between two buttons in a window, as the History page holds it between its settings
// button and whatever follows.
TEST(HistoryListKeysTest, TabAndArrowsGoThroughEveryEntryScrollingAsTheyGo)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QPushButton(u"Before"_s, &window);
    auto* scroll = new QScrollArea(&window);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    auto* list = new HistoryList({.rowData = [](const HistoryItem& item) {
                                      return HistoryRow::Data {ActionTheme::forKind(item.kind), item.output, item.id};
                                  },
                                  .onCopy = [](const HistoryItem&) {},
                                  .onDelete = [](const HistoryItem&) {}});
    scroll->setWidget(list);
    list->setScrollArea(scroll);
    auto* after = new QPushButton(u"After"_s, &window);
    column->addWidget(before);
    column->addWidget(scroll);
    column->addWidget(after);
    const QList<HistoryItem> items = test::historyEntries(200, std::chrono::minutes(30));
    list->setSections(HistoryView::sections(items, QTimeZone::systemTimeZone()));
    window.resize(720, 600);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();

    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    const auto focusedRow = [list, scroll]() -> QString {
        for (HistoryRow* row : list->rows()) {
            if (row->hasFocus()) {
                const QRect inViewport(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
                return scroll->viewport()->rect().contains(inViewport) ? row->data().caption : u"out of view"_s;
            }
        }
        return {};
    };
    for (const HistoryItem& item : items) {
        press(Qt::Key_Tab);
        ASSERT_EQ(focusedRow(), item.id);
    }
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    EXPECT_LT(list->rows().size(), 40u);
    press(Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());

    // Back into the list where the focus left it; the arrows stop at the ends.
    press(Qt::Key_Backtab);
    EXPECT_EQ(focusedRow(), u"e199"_s);
    press(Qt::Key_Down);
    EXPECT_EQ(focusedRow(), u"e199"_s);
    press(Qt::Key_Up);
    EXPECT_EQ(focusedRow(), u"e198"_s);
    for (int step = 0; step < 198; ++step)
        press(Qt::Key_Up);
    EXPECT_EQ(focusedRow(), u"e0"_s);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    press(Qt::Key_Up);
    EXPECT_EQ(focusedRow(), u"e0"_s);
    press(Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus());
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedRow(), u"e0"_s);

    // Home and End go to the ends, scrolled into view.
    press(Qt::Key_End);
    EXPECT_EQ(focusedRow(), u"e199"_s);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
    press(Qt::Key_Home);
    EXPECT_EQ(focusedRow(), u"e0"_s);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
}

} // namespace
} // namespace ondrila
