#include "tests/e2e/e2e_test.h"

#include "app/pages/history_sections.h"
#include "tests/e2e/accessible_tree.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace ondrila::e2e {
namespace {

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

} // namespace
} // namespace ondrila::e2e
