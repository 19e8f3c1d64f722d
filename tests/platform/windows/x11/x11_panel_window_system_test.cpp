#include "app/panels/floating_panel.h"
#include "platform/windows/x11/x11_panel_window_system.h"

#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_window_property.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <algorithm>

namespace ondrila {
namespace {

constexpr int serviceTimeout = 5000; // for the X server and the window manager to act

// Counts the presses it receives.
class Content : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Runs on an X display with a window manager: a window of "another application" that has the
// keyboard focus, and a floating panel over it.
class X11PanelWindowSystemTest : public testing::Test {
protected:
    void SetUp() override
    {
        display = openX11Display({});
        ASSERT_NE(display, nullptr);
        userWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 500, 400, 0,
                                         0, WhitePixel(display, DefaultScreen(display)));
        XSelectInput(display, userWindow, ButtonPressMask | StructureNotifyMask);
        XMapWindow(display, userWindow);
        XSync(display, False);
        ASSERT_TRUE(QTest::qWaitFor([&] { return isViewable(userWindow); }, serviceTimeout));
        XSetInputFocus(display, userWindow, RevertToParent, CurrentTime);
        XSync(display, False);
        ASSERT_TRUE(QTest::qWaitFor([&] { return windows.focusedWindow() == userWindow; },
                                    serviceTimeout));
        // The window manager places the window where it likes.
        Window child = None;
        XTranslateCoordinates(display, userWindow, DefaultRootWindow(display), 0, 0, &origin.rx(),
                              &origin.ry(), &child);
    }

    void TearDown() override
    {
        panel.reset();
        if (display) {
            XDestroyWindow(display, userWindow);
            XCloseDisplay(display);
        }
    }

    bool isViewable(Window window)
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes)
               && attributes.map_state == IsViewable;
    }

    // A panel over the other window, its content at (100, 100, 200, 100) in that window, inside
    // a 20-pixel margin.
    void showPanel(bool allowsKey)
    {
        panel = std::make_unique<FloatingPanel>(allowsKey, windows);
        content = new Content;
        content->setAutoFillBackground(true);
        panel->setContent(content);
        panel->setContentMargins(QMargins(20, 20, 20, 20));
        panel->setGeometry(origin.x() + 80, origin.y() + 80, 240, 140);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->windowHandle(), serviceTimeout));
    }

    // Clicks at a point of the other window.
    void click(int x, int y)
    {
        x += origin.x();
        y += origin.y();
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, Button1, True, CurrentTime);
        XTestFakeButtonEvent(display, Button1, False, CurrentTime);
        XSync(display, False);
    }

    bool userWindowGotAPress()
    {
        XEvent event;
        bool pressed = false;
        while (XCheckTypedWindowEvent(display, userWindow, ButtonPress, &event))
            pressed = true;
        return pressed;
    }

    std::vector<Atom> atoms(Window window, const char* property)
    {
        const std::vector<unsigned long> items
            = x11Cardinals(display, window, XInternAtom(display, property, False), AnyPropertyType, 64);
        return {items.begin(), items.end()};
    }

    bool contains(const std::vector<Atom>& list, const char* name)
    {
        return std::find(list.begin(), list.end(), XInternAtom(display, name, False)) != list.end();
    }

    Display* display = nullptr;
    Window userWindow = None;
    QPoint origin; // of the other window on the screen
    X11PanelWindowSystem windows;
    std::unique_ptr<FloatingPanel> panel;
    Content* content = nullptr;
};

TEST_F(X11PanelWindowSystemTest, APanelWithoutKeysNeverTakesFocusEvenWhenClicked)
{
    showPanel(false);
    EXPECT_EQ(windows.focusedWindow(), userWindow);

    click(200, 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->presses == 1; }, serviceTimeout));
    XSync(display, False);
    EXPECT_EQ(windows.focusedWindow(), userWindow);

    panel->hide();
    EXPECT_EQ(windows.focusedWindow(), userWindow);
}

TEST_F(X11PanelWindowSystemTest, APanelWithKeysTakesFocusOnAPressAndGivesItBackOnClose)
{
    showPanel(true);
    EXPECT_EQ(windows.focusedWindow(), userWindow);

    click(200, 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows.focusedWindow() == panel->winId(); },
                                serviceTimeout));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isActiveWindow(); }, serviceTimeout));

    panel->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.focusedWindow() == userWindow; },
                                serviceTimeout));
}

TEST_F(X11PanelWindowSystemTest, AClickInTheTransparentMarginReachesTheWindowBeneath)
{
    showPanel(false);
    userWindowGotAPress(); // drop earlier presses

    click(90, 90); // in the margin
    EXPECT_TRUE(QTest::qWaitFor([&] { return userWindowGotAPress(); }, serviceTimeout));

    click(200, 150); // in the content
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->presses == 1; }, serviceTimeout));
    EXPECT_FALSE(userWindowGotAPress());
}

TEST_F(X11PanelWindowSystemTest, WithoutACompositorOnlyTheContentIsDrawn)
{
    ASSERT_FALSE(windows.isCompositing());
    showPanel(false);

    int count = 0;
    int ordering = 0;
    XRectangle* drawn = XShapeGetRectangles(display, panel->winId(), ShapeBounding, &count, &ordering);
    ASSERT_EQ(count, 1);
    const qreal ratio = panel->devicePixelRatioF();
    EXPECT_EQ(QRect(drawn->x, drawn->y, drawn->width, drawn->height),
              QRect(panel->contentRect().topLeft() * ratio, panel->contentRect().size() * ratio));
    XFree(drawn);
}

TEST_F(X11PanelWindowSystemTest, APanelIsLeftToItselfByTheWindowManager)
{
    showPanel(false);
    const Window window = panel->winId();

    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_TRUE(attributes.override_redirect);

    const std::vector<Atom> clients = atoms(DefaultRootWindow(display), "_NET_CLIENT_LIST");
    EXPECT_FALSE(clients.empty()); // the window manager lists the other window
    EXPECT_EQ(std::count(clients.begin(), clients.end(), window), 0);

    const std::vector<Atom> states = atoms(window, "_NET_WM_STATE");
    for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY",
                              "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        SCOPED_TRACE(state);
        EXPECT_TRUE(contains(states, state));
    }
    EXPECT_TRUE(contains(atoms(window, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_UTILITY"));
}

TEST_F(X11PanelWindowSystemTest, ACompositorIsRunningWhenItOwnsItsSelection)
{
    EXPECT_FALSE(windows.isCompositing());

    const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    XSetSelectionOwner(display, XInternAtom(display, selection.constData(), False), owner, CurrentTime);
    XSync(display, False);
    // The change arrives as an event on the window system's own connection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.isCompositing(); }, 2000));

    XDestroyWindow(display, owner);
    XSync(display, False);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !windows.isCompositing(); }, 2000));
}

TEST_F(X11PanelWindowSystemTest, FocusIsNotRestoredToAWindowThatIsGone)
{
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XSync(display, False);
    windows.restoreFocus(gone);
    EXPECT_EQ(windows.focusedWindow(), userWindow);
}

} // namespace
} // namespace ondrila
