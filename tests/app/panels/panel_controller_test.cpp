#include "app/panels/panel_controller.h"

#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_placement.h"
#include "app/panels/quick_actions_model.h"
#include "app/panels/result_model.h"
#include "platform/windows/fake/fake_mouse_down_monitor.h"
#include "platform/windows/fake/fake_panel_window_system.h"
#include "platform/windows/fake/fake_screen_geometry.h"
#include "tests/app/panels/clock_sleeper.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

constexpr qreal spaceHeight = 900;
const QRectF screenFrame(0, 0, 1440, 900);
const QRectF visibleFrame(0, 0, 1440, 875); // less a 25-point bar at the top

// One 1440 x 900 screen with a bar at its top, at a device pixel ratio of 1 unless a test sets
// one.
class PanelControllerTest : public testing::Test {
protected:
    PanelControllerTest()
    {
        screens.screenList = {{screenFrame, visibleFrame}};
        screens.height = spaceHeight;
        screens.pointerAt = QPointF(500, 600);
        controller = std::make_unique<PanelController>(
            hud, quickActions, result,
            PanelController::Services {windows, screens, mouseDowns, sleeper.function(), sleeper.clock});
        controller->onDismiss = [this] { ++dismissals; };
        controller->onClickOutsideHUD = [this] { ++outsideHUD; };
        controller->onPillClick = [this] { ++pillClicks; };
    }

    // A rectangle given in window space, as a focus snapshot gives it (Qt's global space).
    static QRectF globalRect(const QRectF& windowRect)
    {
        return PanelPlacement::flipped(windowRect, spaceHeight);
    }

    QRectF content(const FloatingPanel& panel) const { return controller->contentFrame(panel); }

    // A click at a point of window space, reported in device pixels from the top.
    void clickAt(QPointF point)
    {
        mouseDowns.click(QPointF(point.x(), spaceHeight - point.y()) * screens.ratio);
    }

    void setManyItems()
    {
        std::vector<QuickActionsModel::Item> items;
        for (int i = 0; i < 20; ++i)
            items.push_back({QString::number(i), u"Rewrite formally"_s, u"pencil"_s, false});
        quickActions.setItems(items);
    }

    FakePanelWindowSystem windows;
    FakeScreenGeometry screens;
    FakeMouseDownMonitor mouseDowns;
    test::ClockSleeper sleeper;
    HUDModel hud;
    QuickActionsModel quickActions;
    ResultModel result;
    std::unique_ptr<PanelController> controller;
    int dismissals = 0;
    int outsideHUD = 0;
    int pillClicks = 0;
};

TEST_F(PanelControllerTest, TheHUDIsCentredAboveTheBottomInsideItsMargin)
{
    struct Row {
        const char* name;
        std::optional<QRectF> obstacle; // window space
    };
    const std::vector<Row> rows {
        {"no obstacle", std::nullopt},
        {"text at the bottom", QRectF(400, 40, 600, 60)},
        {"an implausible obstacle", QRectF(400, 40, 600, 2400)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QRectF> given =
            row.obstacle ? std::optional(globalRect(*row.obstacle)) : std::nullopt;
        const bool plausible = row.obstacle && row.obstacle->height() < 2000;
        controller->showHUD(given);

        const QRectF expected = PanelPlacement::centeredAbove(
            {480, 96}, 28, plausible ? row.obstacle : std::nullopt, visibleFrame);
        EXPECT_TRUE(controller->hudPanel().isVisible());
        EXPECT_EQ(content(controller->hudPanel()), expected);
        EXPECT_EQ(controller->hudPanel().geometry(),
                  PanelPlacement::flipped(expected, spaceHeight).toRect().marginsAdded({28, 28, 28, 28}));
        controller->hide(controller->hudPanel());
    }
}

// Fault mended: without a compositor the HUD's window was cut to its whole 480 x 96 area, and
// the transparent part around the capsule showed as a dark band.
TEST_F(PanelControllerTest, TheHUDsWindowIsCutToItsCapsule)
{
    hud.setState(HUDState::transcribing(HUDMode::dictate()));
    controller->showHUD(std::nullopt);
    const FloatingPanel& panel = controller->hudPanel();
    const auto* view = panel.content();
    const auto* capsule = view->findChild<QWidget*>(QStringLiteral("capsule"));
    ASSERT_TRUE(capsule);
    const QRegion region = windows.inputRegions.value(panel.winId());
    const QRect capsuleInPanel(capsule->mapTo(&panel, QPoint()), capsule->size());
    ASSERT_FALSE(capsuleInPanel.isEmpty());
    EXPECT_TRUE(capsuleInPanel.adjusted(-1, -1, 1, 1).contains(region.boundingRect()));
    EXPECT_GE(region.boundingRect().width(), capsuleInPanel.width() - 1);
    // The rounded ends are cut too.
    EXPECT_FALSE(region.contains(capsuleInPanel.topLeft()));
    EXPECT_TRUE(region.contains(capsuleInPanel.center()));
}

TEST_F(PanelControllerTest, AShowWithinTheHideDelayKeepsTheHUD)
{
    controller->showHUD(std::nullopt);
    controller->hideHUD();
    sleeper.advance(200ms);
    controller->showHUD(std::nullopt);
    sleeper.advance(400ms);
    EXPECT_TRUE(controller->hudPanel().isVisible());
}

TEST_F(PanelControllerTest, OfTwoHidesOnlyTheLastActsAfterItsDelay)
{
    controller->showHUD(std::nullopt);
    controller->hideHUD();
    sleeper.advance(200ms);
    controller->hideHUD();
    sleeper.advance(200ms);
    EXPECT_TRUE(controller->hudPanel().isVisible());
    sleeper.advance(199ms);
    EXPECT_TRUE(controller->hudPanel().isVisible());
    sleeper.advance(1ms);
    EXPECT_FALSE(controller->hudPanel().isVisible());
}

TEST_F(PanelControllerTest, TheResultCardReplacesTheHUDAtOnceAndVoidsAPendingHide)
{
    controller->showHUD(std::nullopt);
    const QRectF hudContent = content(controller->hudPanel());
    controller->hideHUD();
    controller->showResult(std::nullopt);
    EXPECT_FALSE(controller->hudPanel().isVisible());
    EXPECT_TRUE(controller->resultPanel().isVisible());
    // Centred on the HUD, growing upwards from its bottom edge.
    const QRectF card = content(controller->resultPanel());
    EXPECT_EQ(card.y(), hudContent.y());
    EXPECT_EQ(card.center().x(), hudContent.center().x());
    EXPECT_EQ(card.size(), QSizeF(controller->resultPanel().content()->sizeHint()));

    controller->hide(controller->resultPanel());
    sleeper.advance(100ms);
    controller->showHUD(std::nullopt);
    sleeper.advance(300ms); // the first hide's time
    EXPECT_TRUE(controller->hudPanel().isVisible());
}

TEST_F(PanelControllerTest, WithoutAnAnchorThePopoverHangs18PointsBelowThePointer)
{
    screens.pointerAt = QPointF(500, 600);
    controller->showQuickActions(std::nullopt);
    const QRectF popover = content(controller->quickActionsPanel());
    EXPECT_TRUE(controller->quickActionsPanel().isVisible());
    EXPECT_EQ(popover.x(), 500);
    EXPECT_EQ(popover.y() + popover.height(), 600 - 18);
    EXPECT_EQ(popover.width(), 440);
}

TEST_F(PanelControllerTest, APopoverKeepsTheEdgeItHangsFromAsItGrows)
{
    struct Row {
        const char* name;
        QRectF anchor; // window space
        bool below;
    };
    const std::vector<Row> rows {
        {"room below", QRectF(300, 500, 120, 18), true},
        {"no room below", QRectF(300, 30, 120, 18), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        quickActions.setItems({});
        controller->showQuickActions(globalRect(row.anchor));
        const QRectF before = content(controller->quickActionsPanel());
        if (row.below)
            EXPECT_EQ(before.y() + before.height(), row.anchor.y() - 8);
        else
            EXPECT_EQ(before.y(), row.anchor.y() + row.anchor.height() + 8);

        setManyItems();
        const QRectF after = content(controller->quickActionsPanel());
        EXPECT_GT(after.height(), before.height());
        if (row.below)
            EXPECT_EQ(after.y() + after.height(), before.y() + before.height());
        else
            EXPECT_EQ(after.y(), before.y());
        EXPECT_EQ(after.x(), before.x());
        controller->hide(controller->quickActionsPanel());
    }
}

TEST_F(PanelControllerTest, SizeReportsForAHiddenPanelChangeNothing)
{
    controller->showQuickActions(std::nullopt);
    const QRect shown = controller->quickActionsPanel().geometry();
    controller->hide(controller->quickActionsPanel());
    setManyItems();
    EXPECT_EQ(controller->quickActionsPanel().geometry(), shown);
}

TEST_F(PanelControllerTest, ThePillShowsBesideAPlausibleSelectionOnlyWhenNoOtherPanelIs)
{
    const QRectF selection(300, 500, 120, 18);
    controller->showPill(globalRect(selection));
    EXPECT_TRUE(controller->pillPanel().isVisible());
    EXPECT_EQ(content(controller->pillPanel()), QRectF(424, 518 - 17, 44, 34));
    EXPECT_EQ(controller->pillPanel().geometry().size(), QSize(64, 54));
    controller->hide(controller->pillPanel());

    for (const QRectF& implausible : {QRectF(300, 500, 120, 2000), QRectF(5000, 5000, 10, 10)}) {
        controller->showPill(globalRect(implausible));
        EXPECT_FALSE(controller->pillPanel().isVisible());
    }

    const std::vector<std::pair<const char*, std::function<void()>>> others {
        {"HUD", [&] { controller->showHUD(std::nullopt); }},
        {"popover", [&] { controller->showQuickActions(std::nullopt); }},
        {"card", [&] { controller->showResult(std::nullopt); }},
    };
    for (const auto& [name, show] : others) {
        SCOPED_TRACE(name);
        show();
        controller->showPill(globalRect(selection));
        EXPECT_FALSE(controller->pillPanel().isVisible());
        for (FloatingPanel* panel : {&controller->hudPanel(), &controller->quickActionsPanel(),
                                     &controller->resultPanel()})
            controller->hide(*panel);
    }
}

TEST_F(PanelControllerTest, EveryShowHidesThePill)
{
    const QRectF selection = globalRect(QRectF(300, 500, 120, 18));
    for (const auto& show : std::vector<std::function<void()>> {
             [&] { controller->showHUD(std::nullopt); },
             [&] { controller->showQuickActions(std::nullopt); },
             [&] { controller->showResult(std::nullopt); },
         }) {
        for (FloatingPanel* panel : {&controller->hudPanel(), &controller->quickActionsPanel(),
                                     &controller->resultPanel()})
            controller->hide(*panel);
        controller->showPill(selection);
        ASSERT_TRUE(controller->pillPanel().isVisible());
        show();
        EXPECT_FALSE(controller->pillPanel().isVisible());
    }
}

TEST_F(PanelControllerTest, RectanglesAreInPointsWhateverTheDevicePixelRatio)
{
    screens.ratio = 2;
    // (300, 500, 120, 18) in window space is (300, 382, 120, 18) in points from the top.
    controller->showPill(QRectF(300, 382, 120, 18));
    EXPECT_EQ(content(controller->pillPanel()), QRectF(424, 518 - 17, 44, 34));
}

TEST_F(PanelControllerTest, ClicksOutsideTheContentAreReported)
{
    screens.ratio = 2; // clicks come in device pixels
    controller->showHUD(std::nullopt);
    const QRectF hudContent = content(controller->hudPanel());
    clickAt(hudContent.center());
    EXPECT_EQ(outsideHUD, 0);
    clickAt(hudContent.topLeft() - QPointF(10, 10)); // in the transparent margin
    EXPECT_EQ(outsideHUD, 1);
    EXPECT_EQ(dismissals, 0); // no popover or card to dismiss

    controller->showResult(std::nullopt);
    const QRectF card = content(controller->resultPanel());
    clickAt(card.center());
    EXPECT_EQ(dismissals, 0);
    clickAt(QPointF(card.x() - 5, card.center().y()));
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(outsideHUD, 1); // the HUD is gone

    controller->showQuickActions(std::nullopt);
    clickAt(content(controller->quickActionsPanel()).center());
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(outsideHUD, 1);
}

TEST_F(PanelControllerTest, OrderingOutTheKeyPanelTakesThePopoverOrTheCard)
{
    controller->showResult(std::nullopt);
    EXPECT_EQ(controller->orderOutKeyPanel(), nullptr);
    EXPECT_TRUE(controller->resultPanel().isVisible());

    windows.focused = controller->resultPanel().winId();
    EXPECT_EQ(controller->orderOutKeyPanel(), &controller->resultPanel());
    EXPECT_FALSE(controller->resultPanel().isVisible());
}

TEST_F(PanelControllerTest, AnInlineHUDKeepsTheFloatingHUDAwayAndTakesTheCard)
{
    QWidget inlineHUD;
    inlineHUD.setGeometry(100, 700, 300, 80); // Qt's space: (100, 120, 300, 80) in window space
    inlineHUD.show();
    controller->setInlineHUDHosts(1);
    controller->setInlineHUDAnchor(&inlineHUD);

    controller->showHUD(std::nullopt);
    EXPECT_FALSE(controller->hudPanel().isVisible());
    EXPECT_FALSE(controller->pillPanel().isVisible());

    controller->showResult(std::nullopt);
    const QRectF card = content(controller->resultPanel());
    EXPECT_EQ(card.y(), 120);
    EXPECT_EQ(card.center().x(), 250);

    controller->setInlineHUDHosts(-1);
    EXPECT_EQ(controller->inlineHUDHosts(), 0);
}

TEST_F(PanelControllerTest, WithoutScreensPlacementFallsBackToADefaultFrame)
{
    screens.screenList.clear();
    controller->showHUD(QRectF(0, 0, 10, 10));
    EXPECT_EQ(content(controller->hudPanel()),
              PanelPlacement::centeredAbove({480, 96}, 28, std::nullopt, QRectF(0, 0, 1440, 900)));
}

TEST_F(PanelControllerTest, APendingHideOutlivesTheController)
{
    controller->showHUD(std::nullopt);
    controller->hideHUD();
    controller.reset();
    QCoreApplication::processEvents();
    sleeper.advance(400ms);
}

} // namespace
} // namespace ondrila
