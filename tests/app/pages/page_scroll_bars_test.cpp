#include "app/shell/main_window.h"

#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "tests/app/shell/fake_app_platform.h"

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
        QTest::qWait(50); // the pages' layouts settle
        for (const QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
            if (!area->isVisible())
                continue;
            for (const QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
                EXPECT_TRUE(!bar->isVisible() || bar->maximum() > bar->minimum())
                    << area->metaObject()->className() << " of " << area->parentWidget()->metaObject()->className()
                    << " shows a scroll bar with nothing to scroll";
            }
        }
    }
}

} // namespace
} // namespace ondrila
