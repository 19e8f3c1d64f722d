#include "platform/windows/x11/x11_mouse_down_monitor.h"

#include <QTest>

#include <gtest/gtest.h>

#include "platform/x11/x11_display.h"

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
        monitor.setHandler([this] { ++presses; });
        // The witness sees the same clicks; once it has seen one, the monitor under test has too.
        ASSERT_TRUE(witness.isAvailable());
        witness.setHandler([this] { ++witnessed; });
    }

    void TearDown() override
    {
        if (display)
            XCloseDisplay(display);
    }

    void click(unsigned int button)
    {
        XTestFakeMotionEvent(display, -1, 300, 300, CurrentTime);
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        XSync(display, False);
    }

    Display* display = nullptr;
    X11MouseDownMonitor monitor;
    X11MouseDownMonitor witness;
    int presses = 0;
    int witnessed = 0;
};

TEST_F(X11MouseDownMonitorTest, EachLeftOrRightClickIsReportedOnce)
{
    click(Button1);
    click(Button3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses >= 2; }, serviceTimeout));
    // A third click that counts, seen by both: nothing more came from the first two.
    click(Button1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessed >= 3 && presses >= 3; }, serviceTimeout));
    QCoreApplication::processEvents();
    EXPECT_EQ(presses, 3);
}

TEST_F(X11MouseDownMonitorTest, TheMiddleButtonAndTheWheelAreIgnored)
{
    for (unsigned int button : {2u, 4u, 5u, 6u, 7u})
        click(button);
    click(Button1); // the marker
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses >= 1; }, serviceTimeout));
    QCoreApplication::processEvents();
    EXPECT_EQ(presses, 1);
}

TEST_F(X11MouseDownMonitorTest, AnEmptyHandlerEndsTheReports)
{
    monitor.setHandler({});
    click(Button1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessed >= 1; }, serviceTimeout));
    QCoreApplication::processEvents();
    EXPECT_EQ(presses, 0);
}

} // namespace
} // namespace ondrila
