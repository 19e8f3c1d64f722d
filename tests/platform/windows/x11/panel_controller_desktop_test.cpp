#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_controller.h"
#include "app/panels/quick_actions_model.h"
#include "app/panels/result_model.h"
#include "core/async/sleep.h"
#include "platform/windows/qt/qt_screen_geometry.h"
#include "platform/windows/x11/x11_mouse_down_monitor.h"
#include "platform/windows/x11/x11_panel_window_system.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/x11/x11_display.h"
#include "tests/platform/windows/x11/pointer_hold.h"

#include <X11/extensions/XTest.h>

namespace ondrila {
namespace {

constexpr int serviceTimeout = 5000;

// The X11 monitor, counting the presses whose handler has returned.
class HandledMouseDowns : public MouseDownMonitor {
public:
    void setHandler(std::function<void(QPointF)> onMouseDown) override
    {
        if (!onMouseDown) {
            monitor.setHandler({});
            return;
        }
        monitor.setHandler([this, onMouseDown = std::move(onMouseDown)](QPointF at) {
            onMouseDown(at);
            ++handled;
        });
    }

    X11MouseDownMonitor monitor;
    int handled = 0;
};

// The panel controller on an X display with a window manager, over a window of "another
// application" that has the keyboard focus.
class PanelControllerDesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        display = openX11Display({});
        ASSERT_NE(display, nullptr);
        userWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 500, 300, 0, 0,
                                         WhitePixel(display, DefaultScreen(display)));
        XMapWindow(display, userWindow);
        XSync(display, False);
        ASSERT_TRUE(QTest::qWaitFor([&] { return isViewable(userWindow); }, serviceTimeout));
        XSetInputFocus(display, userWindow, RevertToParent, CurrentTime);
        XSync(display, False);
        ASSERT_TRUE(QTest::qWaitFor([&] { return windows.focusedWindow() == userWindow; }, serviceTimeout));
        Window child = None;
        XTranslateCoordinates(display, userWindow, DefaultRootWindow(display), 0, 0, &origin.rx(),
                              &origin.ry(), &child);

        ASSERT_TRUE(mouseDowns.monitor.isAvailable());
        quickActions.setItems({{QStringLiteral("fix"), QStringLiteral("Fix"), QStringLiteral("checkmark"), false}});
        controller = std::make_unique<PanelController>(
            hud, quickActions, result,
            PanelController::Services {windows, screens, mouseDowns, sleepFor, Clock::steady()});
        controller->onDismiss = [this] { ++dismissals; };
    }

    void TearDown() override
    {
        controller.reset();
        if (display) {
            XUngrabPointer(display, CurrentTime);
            XDestroyWindow(display, userWindow);
            XCloseDisplay(display);
        }
    }

    bool isViewable(Window window)
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    }

    // Waits until the panel is on screen and has stopped moving and growing with its content.
    void show(FloatingPanel& panel)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.windowHandle(), serviceTimeout));
        QRect frame;
        int unchanged = 0;
        const bool settled = QTest::qWaitFor(
            [&] {
                const QRect now = panel.contentRect().translated(panel.geometry().topLeft());
                unchanged = now == frame ? unchanged + 1 : 0;
                frame = now;
                return unchanged >= 5;
            },
            serviceTimeout);
        ASSERT_TRUE(settled);
    }

    // Clicks at a point of the root window and waits until the controller has handled the click.
    void click(QPoint at)
    {
        const int before = mouseDowns.handled;
        XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(display, Button1, True, CurrentTime);
        XTestFakeButtonEvent(display, Button1, False, CurrentTime);
        XSync(display, False);
        ASSERT_TRUE(QTest::qWaitFor([&] { return mouseDowns.handled > before; }, serviceTimeout));
    }

    QPoint contentCentre(const FloatingPanel& panel)
    {
        return panel.geometry().topLeft() + panel.contentRect().center();
    }

    // Waits until a click at the panel's centre reaches it: the X server follows each window's
    // shape, and a card still growing in lets clicks through to the window below.
    bool takesClicksAtItsCentre(const FloatingPanel& panel)
    {
        return QTest::qWaitFor(
            [&] {
                const QPoint at = contentCentre(panel);
                const Window root = DefaultRootWindow(display);
                int x = 0;
                int y = 0;
                Window top = None;
                return XTranslateCoordinates(display, root, root, at.x(), at.y(), &x, &y, &top)
                    && top == Window(panel.winId());
            },
            serviceTimeout);
    }

    // The selection: a line of text in the other window, in root pixels (device-pixel ratio 1).
    QRectF selection() const { return QRectF(origin.x() + 40, origin.y() + 40, 200, 18); }

    Display* display = nullptr;
    Window userWindow = None;
    QPoint origin;
    X11PanelWindowSystem windows;
    QtScreenGeometry screens;
    HandledMouseDowns mouseDowns;
    HUDModel hud;
    QuickActionsModel quickActions;
    ResultModel result;
    std::unique_ptr<PanelController> controller;
    int dismissals = 0;
};

TEST_F(PanelControllerDesktopTest, ThePopoverAndTheCardTakeFocusOnlyOnAClickAndGiveItBack)
{
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card ? "card" : "popover");
        FloatingPanel& panel = card ? controller->resultPanel() : controller->quickActionsPanel();
        if (card)
            controller->showResult(std::nullopt);
        else
            controller->showQuickActions(selection());
        show(panel);
        XSync(display, False);
        EXPECT_EQ(windows.focusedWindow(), userWindow);

        ASSERT_TRUE(takesClicksAtItsCentre(panel));
        click(contentCentre(panel));
        ASSERT_TRUE(QTest::qWaitFor([&] { return windows.focusedWindow() == panel.winId(); }, serviceTimeout));

        controller->hide(panel);
        EXPECT_TRUE(QTest::qWaitFor([&] { return windows.focusedWindow() == userWindow; }, serviceTimeout));
    }
    EXPECT_EQ(dismissals, 0);
}

TEST_F(PanelControllerDesktopTest, AClickOutsideTheCardIsReportedOnce)
{
    controller->showResult(std::nullopt);
    show(controller->resultPanel());

    click(origin + QPoint(250, 150)); // in the other window
    EXPECT_EQ(dismissals, 1);
    // The window manager may hold the pointer after that click: the next ones still count where
    // they were made.
    ASSERT_TRUE(holdThePointer(display));
    // In the card's transparent margin: outside too.
    const FloatingPanel& panel = controller->resultPanel();
    click(panel.geometry().topLeft() + QPoint(10, panel.height() / 2));
    EXPECT_EQ(dismissals, 2);
    ASSERT_TRUE(takesClicksAtItsCentre(panel));
    click(contentCentre(panel));
    EXPECT_EQ(dismissals, 2);
}

} // namespace
} // namespace ondrila
