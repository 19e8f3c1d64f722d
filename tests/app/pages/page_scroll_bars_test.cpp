#include "app/shell/main_window.h"

#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "tests/app/shell/fake_app_platform.h"
#include "tests/support/spin_until.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// Each page of the main window at its default size, signed in: a scroll bar shows only where
// there is something to scroll.
TEST(PageScrollBarsTest, NoScrollBarWhereNothingScrolls)
{
    for (const SidebarSection section : allSidebarSections) {
        SCOPED_TRACE(rawValue(section).toStdString());
        test::FakeAppPlatform fakes;
        AppEnvironment environment(test::FakeAppPlatform::config(), fakes.makeSignedIn());
        environment.settings().setHasCompletedOnboarding(true);
        environment.setSidebarSelection(section);

        MainWindow window(environment, mainWindowViews());
        window.resize(MainWindow::defaultSize);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The pages lay out in posted events after the first frame: waited for until none is off.
        const auto emptyBars = [&window] {
            QStringList found;
            for (const QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
                if (!area->isVisible())
                    continue;
                for (const QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
                    if (bar->isVisible() && bar->maximum() <= bar->minimum())
                        found << QString::fromLatin1(area->metaObject()->className()) + QStringLiteral(" of ")
                                + QString::fromLatin1(area->parentWidget()->metaObject()->className());
                }
            }
            return found;
        };
        test::spinUntil([&] { return emptyBars().isEmpty(); }, 2000);
        EXPECT_EQ(emptyBars().join(QStringLiteral(", ")).toStdString(), "") << "scroll bars with nothing to scroll";
    }
}

} // namespace
} // namespace ondrila
