#include "tests/e2e/e2e_test.h"
#include "tests/e2e/window_shape.h"

#include <QProcess>
#include <QSystemTrayIcon>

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
