// Pictures of the History and Home pages, in build/pictures/<page>-<state>-<variant>.png.

#include "app/pages/history_list.h"
#include "app/pages/history_view.h"
#include "app/pages/home_view.h"

#include "tests/app/pages/history_pages_fixture.h"
#include "tests/ui/support/pictures.h"

#include <QFileInfo>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// Each page loads from the fake server when it shows; the picture waits for that.
class HistoryPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(u"en_US"_s)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // `then` runs once the page has loaded.
    void write(const QString& component, std::function<QWidget*()> make, std::function<void(QWidget&)> then = {})
    {
        const test::Picture picture {
            .component = component,
            .make = std::move(make),
            .prepare =
                [this, then](QWidget& page) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.store.hasLoaded() && !pages.store.isLoading(); }));
                    QTest::qWait(50); // rows shown by the layout
                    if (then)
                        then(page);
                },
        };
        const std::vector<QString> written = test::writePictures(picture);
        ASSERT_EQ(written.size(), 3u);
        for (const QString& path : written)
            EXPECT_GT(QFileInfo(path).size(), 0);
    }

    QWidget* history()
    {
        auto* view = new HistoryView(pages.historyServices());
        view->setFixedSize(760, 720);
        return view;
    }

    test::HistoryPages pages;
};

TEST_F(HistoryPicturesTest, HistoryOverTwoDaysWithMoreToLoad)
{
    pages.applications.names = {{u"org.gnome.TextEditor"_s, u"Text Editor"_s}};
    const QDateTime day(QDate(2026, 3, 4), QTime(14, 5));
    pages.serve({test::historyEntry(u"a"_s, day, ActionKind::dictate, std::nullopt, u"org.gnome.TextEditor"_s),
                 test::historyEntry(u"b"_s, day.addSecs(-3600), ActionKind::edit, u"Fix grammar"_s),
                 test::historyEntry(u"c"_s, day.addDays(-1), ActionKind::ask),
                 test::historyEntry(u"d"_s, day.addDays(-1).addSecs(-7200), ActionKind::dictate)},
                true);
    write(u"history-page-two-days"_s, [this] { return history(); });
}

TEST_F(HistoryPicturesTest, HistoryWithAnEntryFocusedFromTheKeyboard)
{
    const QDateTime day(QDate(2026, 3, 4), QTime(14, 5));
    pages.serve({test::historyEntry(u"a"_s, day), test::historyEntry(u"b"_s, day.addSecs(-3600), ActionKind::edit),
                 test::historyEntry(u"c"_s, day.addSecs(-7200), ActionKind::ask)});
    write(u"history-page-focused-entry"_s, [this] { return history(); }, [](QWidget& page) {
        page.window()->setAttribute(Qt::WA_KeyboardFocusChange);
        static_cast<HistoryView&>(page).list()->focusEntry(u"b"_s, Qt::TabFocusReason);
    });
}

TEST_F(HistoryPicturesTest, HistoryOff)
{
    pages.me->settings.historyRetention = HistoryRetention::never;
    write(u"history-page-off"_s, [this] { return history(); });
}

TEST_F(HistoryPicturesTest, Home)
{
    pages.me->profile.displayName = u"Ada Lovelace"_s;
    pages.me->stats = {.words = 12345, .audioMs = 90 * 60'000};
    pages.serve(test::historyEntries(5));
    write(u"home-page"_s, [this] {
        auto* view = new HomeView(pages.homeServices());
        view->setFixedSize(1000, 1000);
        return view;
    });
}

} // namespace
} // namespace ondrila
