#include "platform/windows/x11/x11_mouse_down_monitor.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "platform/x11/x11_display.h"
#include "tests/platform/windows/x11/pointer_hold.h"

#include <X11/extensions/XTest.h>

namespace ondrila {
namespace {

constexpr int serviceTimeout = 5000;

class X11MouseDownMonitorTest : public testing::Test {
protected:
    void SetUp() override
    {
        display = openX11Display({});
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(monitor.isAvailable());
        monitor.setHandler([this](QPointF at) { presses.push_back(at); });
        // The witness sees the same clicks; once it has seen one, the monitor under test has too.
        ASSERT_TRUE(witness.isAvailable());
        witness.setHandler([this](QPointF) { ++witnessed; });
    }

    void TearDown() override
    {
        if (display) {
            XUngrabPointer(display, CurrentTime);
            XCloseDisplay(display);
        }
    }

    void click(unsigned int button, QPoint at = {300, 300})
    {
        XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        XSync(display, False);
    }

    Display* display = nullptr;
    X11MouseDownMonitor monitor;
    X11MouseDownMonitor witness;
    std::vector<QPointF> presses;
    int witnessed = 0;
};

TEST_F(X11MouseDownMonitorTest, EachLeftOrRightClickIsReportedOnceWhereItWasMade)
{
    click(Button1, {100, 200});
    click(Button3, {700, 50});
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses.size() >= 2; }, serviceTimeout));
    // A third click that counts, seen by both: nothing more came from the first two.
    click(Button1, {1279, 799});
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessed >= 3 && presses.size() >= 3; }, serviceTimeout));
    QCoreApplication::processEvents();
    EXPECT_EQ(presses, (std::vector<QPointF> {{100, 200}, {700, 50}, {1279, 799}}));
}

TEST_F(X11MouseDownMonitorTest, ClicksAreReportedWhereTheyWereMadeWhileAnotherClientHoldsThePointer)
{
    XTestFakeMotionEvent(display, -1, 640, 400, CurrentTime);
    ASSERT_TRUE(holdThePointer(display));
    click(Button1, {100, 200});
    click(Button1, {700, 50});
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessed >= 2 && presses.size() >= 2; }, serviceTimeout));
    EXPECT_EQ(presses, (std::vector<QPointF> {{100, 200}, {700, 50}}));
}

TEST_F(X11MouseDownMonitorTest, TheMiddleButtonAndTheWheelAreIgnored)
{
    for (unsigned int button : {2u, 4u, 5u, 6u, 7u})
        click(button);
    click(Button1); // the marker
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessed >= 1; }, serviceTimeout));
    QCoreApplication::processEvents();
    EXPECT_EQ(presses, std::vector<QPointF> {QPointF(300, 300)});
}

TEST_F(X11MouseDownMonitorTest, AnEmptyHandlerEndsTheReports)
{
    monitor.setHandler({});
    click(Button1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessed >= 1; }, serviceTimeout));
    QCoreApplication::processEvents();
    EXPECT_TRUE(presses.empty());
}

} // namespace
} // namespace ondrila
