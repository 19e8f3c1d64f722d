#include "app/panels/floating_panel.h"
#include "platform/windows/fake/fake_panel_window_system.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

class FloatingPanelTest : public testing::Test {
protected:
    FakePanelWindowSystem windows;
    static constexpr quintptr userWindow = 0x4200007;

    std::unique_ptr<FloatingPanel> makePanel(bool allowsKey)
    {
        auto panel = std::make_unique<FloatingPanel>(allowsKey, windows);
        panel->setContentMargins(QMargins(10, 20, 10, 20));
        panel->setGeometry(100, 100, 200, 140);
        return panel;
    }

    void press(FloatingPanel& panel, Qt::MouseButton button)
    {
        QTest::mousePress(panel.windowHandle(), button, {}, QPoint(50, 50));
        QTest::mouseRelease(panel.windowHandle(), button, {}, QPoint(50, 50));
    }
};

TEST_F(FloatingPanelTest, IsAFloatingPanelThatNeverActivatesOnShow)
{
    const auto panel = makePanel(false);
    EXPECT_TRUE(windows.panels.contains(panel->winId()));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(makePanel(true)->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

TEST_F(FloatingPanelTest, TakesPointerInputOnlyInsideItsContent)
{
    const auto panel = makePanel(false);
    auto* content = new QWidget;
    panel->setContent(content);
    panel->show();
    EXPECT_EQ(content->geometry(), QRect(10, 20, 180, 100));
    EXPECT_EQ(windows.inputRegions.value(panel->winId()), QRect(10, 20, 180, 100));

    panel->resize(300, 100);
    EXPECT_EQ(windows.inputRegions.value(panel->winId()), QRect(10, 20, 280, 60));
    EXPECT_EQ(content->geometry(), QRect(10, 20, 280, 60));
}

// Fault mended: the content went with the panel's QWidget part, after the panel itself, so what
// it signalled on its way out (the HUD's drawn region as it hides) reached a half-destroyed panel.
TEST_F(FloatingPanelTest, ItsContentGoesWhileThePanelIsStillWhole)
{
    auto panel = makePanel(false);
    auto* content = new QWidget;
    panel->setContent(content);
    panel->show();
    const FloatingPanel* whole = panel.get();
    bool panelWasWhole = false;
    QObject::connect(content, &QObject::destroyed,
                     [whole, &panelWasWhole] { panelWasWhole = qobject_cast<const FloatingPanel*>(whole) != nullptr; });
    panel.reset();
    EXPECT_TRUE(panelWasWhole);
}

TEST_F(FloatingPanelTest, ContentFrameIsGivenWithTheOriginAtTheBottom)
{
    const auto panel = makePanel(false);
    panel->setContentFrame(QRectF(100, 40, 300, 60), 800);
    EXPECT_EQ(panel->geometry(), QRect(100 - 10, 800 - 100 - 20, 300 + 20, 60 + 40));
}

TEST_F(FloatingPanelTest, APanelWithoutKeysNeverTakesFocus)
{
    const auto panel = makePanel(false);
    windows.focused = userWindow;
    panel->show();
    press(*panel, Qt::LeftButton);
    panel->hide();
    EXPECT_EQ(windows.focused, userWindow);
    EXPECT_TRUE(windows.restoredFocus.isEmpty());
}

TEST_F(FloatingPanelTest, APanelWithKeysGivesFocusBackWhenHidden)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(int(button));
        windows.restoredFocus.clear();
        const auto panel = makePanel(true);
        windows.focused = userWindow;
        panel->show();
        press(*panel, button);
        windows.focused = panel->winId(); // the window system moved focus
        panel->hide();
        EXPECT_EQ(windows.restoredFocus, QList<quintptr> {userWindow});
    }
}

TEST_F(FloatingPanelTest, OtherButtonsAndLostFocusLeaveFocusAlone)
{
    const auto panel = makePanel(true);
    windows.focused = userWindow;
    panel->show();
    press(*panel, Qt::MiddleButton);
    panel->hide();
    EXPECT_TRUE(windows.restoredFocus.isEmpty());

    // Pressed, then the user moved on to another window before the panel was hidden.
    panel->show();
    press(*panel, Qt::LeftButton);
    windows.focused = 0x5100003;
    panel->hide();
    EXPECT_TRUE(windows.restoredFocus.isEmpty());
}

} // namespace
} // namespace ondrila
