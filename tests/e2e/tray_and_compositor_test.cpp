#include "tests/e2e/e2e_test.h"

#include "platform/x11/x11_display.h"

#include <QProcess>
#include <QRegion>
#include <QSystemTrayIcon>

#include <X11/extensions/shape.h>

namespace ondrila::e2e {
namespace {

// One of Debian's tray hosts or compositors on the test desktop, for the length of a test.
class DesktopHelper {
public:
    explicit DesktopHelper(const QString& program, const QStringList& arguments = {})
    {
        m_process.start(program, arguments);
    }
    ~DesktopHelper()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

// What the X server draws of a window: its bounding shape, in the window's coordinates.
class WindowShape {
public:
    WindowShape()
        : m_display(openX11Display({}))
    {
    }
    ~WindowShape()
    {
        if (m_display)
            closeX11Display(m_display);
    }

    QRegion drawn(unsigned long window) const
    {
        QRegion region;
        int count = 0;
        int ordering = 0;
        XRectangle* rects = XShapeGetRectangles(m_display, window, ShapeBounding, &count, &ordering);
        for (int i = 0; i < count; ++i)
            region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        if (rects)
            XFree(rects);
        return region;
    }

    QSize size(unsigned long window) const
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes(m_display, window, &attributes);
        return {attributes.width, attributes.height};
    }

    bool compositorRuns() const
    {
        const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(m_display));
        return XGetSelectionOwner(m_display, XInternAtom(m_display, selection.constData(), False)) != None;
    }

private:
    Display* m_display;
};

std::string describe(const QRegion& region, QSize size)
{
    std::string text = "window " + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ", drawn";
    for (const QRect& rect : region)
        text += " " + std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x"
            + std::to_string(rect.height());
    return text;
}

void pressCtrlQ(EndToEndDesktop& desktop)
{
    desktop.input.press("Control_L");
    desktop.input.tap("q");
    desktop.input.release("Control_L");
}

// With a tray to return to, quitting from the window only hides it, as on every desktop with one.
class TrayTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, EndToEndDesktop::patienceMs))
            << "trayer did not start";
        EndToEndTest::SetUp();
    }

    DesktopHelper trayer {QStringLiteral("trayer")};
};

TEST_F(TrayTest, CtrlQHidesTheWindowAndTheProgramStays)
{
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Ondrila"))) << "the main window did not open";
    pressCtrlQ(desktop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.waitForShowing(QStringLiteral("Ondrila"), 0); }, EndToEndDesktop::patienceMs))
        << "the window stayed";
    QTest::qWait(500); // an exit would come now
    EXPECT_EQ(desktop.program.process().state(), QProcess::Running) << "Ctrl+Q ended the program";
}

using CompositorTest = EndToEndTest;

// Fault mended: without a compositor the HUD showed a dark band around its capsule, and a
// compositor started after the program never made the panels translucent.
TEST_F(CompositorTest, TheHUDIsCutToItsCapsuleUntilACompositorComes)
{
    const WindowShape shapes;
    ASSERT_FALSE(shapes.compositorRuns());
    desktop.prepareEditor(QString());
    const auto hud = desktop.waitForPanel(desktop.pressDictate());
    ASSERT_TRUE(hud) << "no HUD showed";

    const auto cutToCapsule = [&] {
        const QRegion drawn = shapes.drawn(hud->window);
        const QSize size = shapes.size(hud->window);
        const QRect window(QPoint(), size);
        return !drawn.isEmpty() && window.contains(drawn.boundingRect())
            && !drawn.intersects(QRegion(window).subtracted(window.adjusted(1, 1, -1, -1)));
    };
    EXPECT_TRUE(QTest::qWaitFor(cutToCapsule, EndToEndDesktop::patienceMs)) << "the HUD's window is drawn beyond its capsule: "
                                                      << describe(shapes.drawn(hud->window), shapes.size(hud->window));
    desktop.screenshot(QStringLiteral("hud-without-compositor"));

    const DesktopHelper compositor {QStringLiteral("xcompmgr")};
    ASSERT_TRUE(QTest::qWaitFor([&] { return shapes.compositorRuns(); }, EndToEndDesktop::patienceMs)) << "xcompmgr did not start";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return shapes.drawn(hud->window).contains(QRect(QPoint(), shapes.size(hud->window))); }, EndToEndDesktop::patienceMs))
        << "the HUD stayed cut with a compositor running";
    desktop.screenshot(QStringLiteral("hud-with-compositor"));
    desktop.pressEscape();
}

} // namespace
} // namespace ondrila::e2e
