#include "app/onboarding/inline_hud.h"

#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/hud_panel_view.h"
#include "app/panels/panel_controller.h"
#include "app/panels/panel_placement.h"
#include "platform/windows/fake/fake_mouse_down_monitor.h"
#include "platform/windows/fake/fake_screen_geometry.h"
#include "tests/app/onboarding/onboarding_fixture.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using test::OnboardingGraph;

constexpr QRectF screenFrame {0, 0, 1440, 900};

// A window with strips at the bottom of a tall area, on one screen of 1440 x 900.
class InlineHUDTest : public testing::Test {
protected:
    InlineHUDTest()
    {
        auto& screens = static_cast<FakeScreenGeometry&>(*graph.environment->platform().screens);
        screens.screenList = {{screenFrame, screenFrame}};
        screens.height = screenFrame.height();
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch(1);
        window.setGeometry(100, 100, 700, 600);
    }

    InlineHUD* addStrip()
    {
        auto* strip = new InlineHUD(*graph.environment);
        static_cast<QVBoxLayout*>(window.layout())->addWidget(strip);
        return strip;
    }

    bool showWindow()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    PanelController& panels() { return graph.environment->panels(); }
    HUDModel& hud() { return graph.environment->hud(); }
    QRectF windowSpace(const QWidget& widget) const
    {
        return graph.environment->platform().screens->fromGlobal(QRectF(QRect(widget.mapToGlobal(QPoint()), widget.size())));
    }

    OnboardingGraph graph;
    QWidget window;
};

TEST_F(InlineHUDTest, ShownItKeepsTheFloatingHUDAwayAndDrawsTheSessionInTheStrip)
{
    panels().showHUD(std::nullopt);
    ASSERT_TRUE(panels().hudPanel().isVisible());
    InlineHUD* strip = addStrip();
    ASSERT_TRUE(showWindow());
    EXPECT_EQ(panels().inlineHUDHosts(), 1);
    EXPECT_FALSE(panels().hudPanel().isVisible()) << "the floating HUD stays on screen";
    EXPECT_EQ(panels().inlineHUDAnchor(), strip->hudView());

    panels().showHUD(std::nullopt);
    EXPECT_FALSE(panels().hudPanel().isVisible());
    EXPECT_FALSE(panels().pillPanel().isVisible());
    for (const HUDState& state : {HUDState::listening(HUDMode::dictate(), std::chrono::steady_clock::now()),
                                  HUDState::transcribing(HUDMode::dictate()), HUDState::done(QStringLiteral("Inserted"))}) {
        hud().setState(state);
        EXPECT_TRUE(strip->hudView()->showsHUD());
        EXPECT_EQ(strip->height(), InlineHUD::stripHeight);
    }
    hud().setState(std::nullopt);
    EXPECT_FALSE(strip->hudView()->showsHUD());
    EXPECT_EQ(strip->height(), InlineHUD::stripHeight);
    EXPECT_FALSE(panels().hudPanel().isVisible());
}

TEST_F(InlineHUDTest, TheHUDKeepsItsWidthCentredOnTheStrip)
{
    InlineHUD* strip = addStrip();
    ASSERT_TRUE(showWindow());
    for (const int width : {300, 480, 700}) {
        SCOPED_TRACE(width);
        strip->setFixedWidth(width);
        QTest::qWait(0);
        QApplication::processEvents();
        EXPECT_EQ(strip->hudView()->size(), HUDPanelView::contentSize);
        EXPECT_EQ(strip->hudView()->geometry().center().x(), strip->rect().center().x());
        EXPECT_EQ(strip->hudView()->geometry().bottom(), strip->rect().bottom());
    }
}

TEST_F(InlineHUDTest, TheCardSitsOnTheStripsHUDAndNoClickIsOutsideTheHUD)
{
    InlineHUD* strip = addStrip();
    ASSERT_TRUE(showWindow());
    int outside = 0;
    panels().onClickOutsideHUD = [&] { ++outside; };
    hud().setState(HUDState::listening(HUDMode::ask(false), std::chrono::steady_clock::now()));
    panels().showHUD(std::nullopt);
    for (const QPointF point : {QPointF(1, 1), windowSpace(*strip).center()}) {
        static_cast<FakeMouseDownMonitor&>(*graph.environment->platform().mouseDowns)
            .click(QPointF(point.x(), screenFrame.height() - point.y()));
    }
    EXPECT_EQ(outside, 0);

    panels().showResult(std::nullopt);
    const QRectF card = panels().contentFrame(panels().resultPanel());
    const QRectF anchor = windowSpace(*strip->hudView());
    EXPECT_DOUBLE_EQ(card.center().x(), anchor.center().x());
    EXPECT_DOUBLE_EQ(card.y(), anchor.y()) << "the bottom edges are not aligned";
}

TEST_F(InlineHUDTest, TheCountFollowsTheStripsOnScreenAndNeverGoesBelowZero)
{
    InlineHUD* first = addStrip();
    InlineHUD* second = addStrip();
    ASSERT_TRUE(showWindow());
    EXPECT_EQ(panels().inlineHUDHosts(), 2);
    second->hide();
    EXPECT_EQ(panels().inlineHUDHosts(), 1);
    panels().showHUD(std::nullopt);
    EXPECT_FALSE(panels().hudPanel().isVisible()) << "one strip is still on screen";
    second->hide(); // again: counted once
    EXPECT_EQ(panels().inlineHUDHosts(), 1);

    window.hide(); // the window closed to the tray
    EXPECT_EQ(panels().inlineHUDHosts(), 0);
    window.show();
    EXPECT_EQ(panels().inlineHUDHosts(), 1);

    delete first;
    delete second;
    EXPECT_EQ(panels().inlineHUDHosts(), 0);
    EXPECT_EQ(panels().inlineHUDAnchor(), nullptr);
    panels().showResult(std::nullopt);
    EXPECT_EQ(panels().contentFrame(panels().resultPanel()).y(),
              PanelPlacement::centeredAbove(PanelController::hudSize, PanelController::hudGap, std::nullopt, screenFrame).y())
        << "the card is not at the floating HUD's place";
    panels().showHUD(std::nullopt);
    EXPECT_TRUE(panels().hudPanel().isVisible());
}

} // namespace
} // namespace ondrila
