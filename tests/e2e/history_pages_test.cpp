#include "tests/e2e/e2e_test.h"

#include "app/pages/history_sections.h"
#include "app/pages/home_texts.h"
#include "core/session/shortcut_set.h"
#include "tests/e2e/accessible_tree.h"
#include "ui/design/action_card.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace ondrila::e2e {
namespace {

using namespace Qt::StringLiterals;

const QString output = QStringLiteral("and then some.");

// A returning user whose editor has a desktop entry in the program's data folder.
class HistoryPagesTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        const QDir applications(desktop.program.dataHome() + QStringLiteral("/applications"));
        ASSERT_TRUE(applications.mkpath(QStringLiteral(".")));
        QFile entry(applications.filePath(QStringLiteral("ondrila-text-field-app.desktop")));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Field Notes\nExec=true\n");
        entry.close();
        EndToEndTest::SetUp();
    }

    // The accessible name of the showing History row of the dictated text: its text and caption.
    std::optional<QString> findRow()
    {
        for (const QString& text : AccessibleTree(desktop.program.pid()).texts()) {
            if (text.startsWith(output + QStringLiteral(", ")))
                return text;
        }
        return std::nullopt;
    }

    std::optional<QString> rowName()
    {
        std::optional<QString> name;
        (void)QTest::qWaitFor([&] { return (name = findRow()).has_value(); }, EndToEndDesktop::patienceMs); // name tells
        return name;
    }

    QString shown() { return AccessibleTree(desktop.program.pid()).texts().join(u'|'); }
};

TEST_F(HistoryPagesTest, ADictationShowsOnHomeAndInHistory)
{
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Home"), EndToEndDesktop::patienceMs)) << shown().toStdString();
    const qsizetype before = desktop.history().size(); // the account's earlier entries
    desktop.prepareEditor(QStringLiteral("Hello"));
    const auto down = desktop.pressDictate();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no HUD came up";
    ASSERT_TRUE(desktop.speak());
    desktop.pressDictate();
    ASSERT_TRUE(desktop.waitForEditorText(QStringLiteral("Hello and then some.")));
    ASSERT_TRUE(recordedOnce(before, QStringLiteral("dictate")));

    // Home, shown since the start, lists it under Recent once the program reloads History.
    ASSERT_TRUE(desktop.click(QStringLiteral("Home")));
    ASSERT_TRUE(desktop.waitForText(QStringLiteral("Recent"))) << shown().toStdString();
    ASSERT_TRUE(rowName()) << shown().toStdString();
    desktop.screenshot(QStringLiteral("home-page"));

    ASSERT_TRUE(desktop.click(QStringLiteral("See all")));
    ASSERT_TRUE(desktop.waitForText(historyDayTitle(QDate::currentDate(), QLocale()))) << shown().toStdString();
    const std::optional<QString> row = rowName();
    ASSERT_TRUE(row) << shown().toStdString();
    EXPECT_TRUE(row->contains(QStringLiteral(", Dictation \u00B7 Field Notes \u00B7 "))) << row->toStdString();
    desktop.screenshot(QStringLiteral("history-page"));

    ASSERT_TRUE(desktop.click(*row)); // the pointer over the row shows its buttons
    ASSERT_TRUE(desktop.click(QStringLiteral("Copy")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == output; }, EndToEndDesktop::patienceMs))
        << QGuiApplication::clipboard()->text().toStdString();

    ASSERT_TRUE(desktop.click(QStringLiteral("Delete")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.history().size() == before; }, EndToEndDesktop::patienceMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !findRow(); }, EndToEndDesktop::patienceMs)) << shown().toStdString();
}

// The account's History: `count` dictations a minute apart, "Entry 001" the latest.
QList<QJsonObject> numberedEntries(int count)
{
    QList<QJsonObject> entries;
    const QDateTime latest = QDateTime::currentDateTimeUtc();
    for (int number = 1; number <= count; ++number) {
        entries.append({{u"id"_s, u"n-%1"_s.arg(number)},
                        {u"kind"_s, u"dictate"_s},
                        {u"output"_s, u"Entry %1"_s.arg(number, 3, 10, QLatin1Char('0'))},
                        {u"words"_s, 2},
                        {u"audioMs"_s, 900},
                        {u"createdAt"_s, latest.addSecs(-60 * number).toString(Qt::ISODate)}});
    }
    return entries;
}

// The accessible name, among `names`, of the entry whose text is `output`.
std::optional<QString> entryNamed(const QStringList& names, const QString& output)
{
    for (const QString& name : names) {
        if (name.startsWith(output + u", "_s))
            return name;
    }
    return std::nullopt;
}

TEST_F(HistoryPagesTest, EveryEntryOfALongHistoryIsOnTheBusAndTabReachesTheLast)
{
    constexpr int count = 200;
    desktop.server.state().userData.history = numberedEntries(count);
    const auto entryText = [](int number) { return u"Entry %1"_s.arg(number, 3, 10, QLatin1Char('0')); };
    const AccessibleTree tree(desktop.program.pid());
    ASSERT_TRUE(desktop.click(u"History"_s, EndToEndDesktop::patienceMs));
    QStringList items;
    ASSERT_TRUE(QTest::qWaitFor([&] { return entryNamed(items = tree.listItems(), entryText(1)).has_value(); },
                                EndToEndDesktop::patienceMs))
        << shown().toStdString();

    // The keyboard from the page's first stop to the first entry.
    for (int press = 0; press < 30 && !tree.focusedName().startsWith(entryText(1) + u", "_s); ++press)
        desktop.input.tap("Tab");
    ASSERT_TRUE(tree.focusedName().startsWith(entryText(1) + u", "_s)) << tree.focusedName().toStdString();

    // Tab on through every entry; at the end of what has loaded the spinner row shows and the
    // next page comes in. A walk of the tree keeps this process, and with it the server, busy:
    // between walks the events run a while.
    const auto arrives = [&](int number) {
        QDeadlineTimer deadline(EndToEndDesktop::patienceMs);
        while (!deadline.hasExpired()) {
            QTest::qWait(250);
            if (entryNamed(items = tree.listItems(), entryText(number)))
                return true;
        }
        return false;
    };
    for (int number = 2; number <= count; ++number) {
        if (!entryNamed(items, entryText(number))) {
            ASSERT_TRUE(arrives(number)) << "entry " << number << " never came; the focus is on "
                                         << tree.focusedName().toStdString();
        }
        desktop.input.tap("Tab");
    }
    std::optional<QString> last;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (last = entryNamed({tree.focusedName()}, entryText(count))).has_value(); },
                                EndToEndDesktop::patienceMs))
        << tree.focusedName().toStdString();
    EXPECT_TRUE(tree.isInView(*last));
    desktop.screenshot(u"history-last-entry-focused"_s);

    // Every entry is on the bus, each once, scrolled into view or not.
    items = tree.listItems();
    for (int number = 1; number <= count; ++number) {
        const std::optional<QString> name = entryNamed(items, entryText(number));
        ASSERT_TRUE(name) << "entry " << number << " is not on the bus";
        EXPECT_EQ(items.count(*name), 1) << name->toStdString();
    }
}

TEST_F(HistoryPagesTest, HomesCardsAreEachOneElementWithTheirLabel)
{
    ASSERT_TRUE(desktop.waitForShowing(u"Home"_s, EndToEndDesktop::patienceMs)) << shown().toStdString();
    const ShortcutSet& shortcuts = ShortcutSet::defaultSet();
    const std::vector<std::pair<ActionKind, const Shortcut*>> cards {
        {ActionKind::dictate, &shortcuts.dictate}, {ActionKind::edit, &shortcuts.edit}, {ActionKind::ask, &shortcuts.ask}};
    for (const auto& [kind, shortcut] : cards) {
        const QString label = ActionCardTexts::accessibleLabel(HomeTexts::cardTitle(kind), HomeTexts::cardBlurb(kind),
                                                               shortcut->keyLabels());
        ASSERT_TRUE(desktop.waitForShowing(label)) << shown().toStdString();
        EXPECT_EQ(AccessibleTree(desktop.program.pid()).findAll(label).size(), 1) << label.toStdString();
    }
    // Nothing inside a card is read again on its own.
    const QStringList texts = AccessibleTree(desktop.program.pid()).texts();
    for (const auto& [kind, shortcut] : cards) {
        EXPECT_FALSE(texts.contains(HomeTexts::cardBlurb(kind))) << texts.join(u'|').toStdString();
        for (const QString& key : shortcut->keyLabels())
            EXPECT_FALSE(texts.contains(key + u" key"_s)) << texts.join(u'|').toStdString();
    }
}

} // namespace
} // namespace ondrila::e2e
