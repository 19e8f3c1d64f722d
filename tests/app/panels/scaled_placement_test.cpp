#include "app/input/own_text_field.h"
#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_controller.h"
#include "app/panels/panel_placement.h"
#include "app/panels/quick_actions_model.h"
#include "app/panels/result_model.h"
#include "platform/accessibility/fake/fake_accessibility_access.h"
#include "platform/keys/fake/fake_key_synthesizer.h"
#include "platform/pasteboard/fake/fake_clipboard.h"
#include "platform/windows/fake/fake_mouse_down_monitor.h"
#include "platform/windows/fake/fake_panel_window_system.h"
#include "platform/windows/fake/fake_screen_geometry.h"
#include "tests/app/panels/clock_sleeper.h"
#include "tests/core/async/task_wait.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ondrila {
namespace {

constexpr qint64 targetPid = 4242;
const QString field = QStringLiteral("field");
// The screen and the target's text in device pixels: the selection at the bottom centre, where
// the HUD and the card would cover it unless moved.
const QSizeF deviceScreen(2560, 1600);
const QPoint deviceField(1200, 1476);
// The target's window around its field, frame included: at no scale but the target's does the field
// lie inside it.
const QRect deviceWindow(1150, 1400, 800, 180);

// From what another application reports of its text, through the focus snapshot, to where the
// program's panels stand on the X server: a program at `ratio` beside a target whose extents
// count `targetScale` device pixels each, which its window measures or not.
class ScaledPlacement {
public:
    ScaledPlacement(qreal ratio, qreal targetScale, bool measured)
        : m_ratio(ratio)
    {
        const QSizeF logical = deviceScreen / ratio;
        screens.screenList = {{QRectF(QPointF(), logical), QRectF(QPointF(), logical)}};
        screens.height = logical.height();
        screens.ratio = ratio;
        screens.pointerAt = QPointF(10, 10);

        access.focused = FocusedApplication {targetPid, QStringLiteral("editor"), QStringLiteral("editor")};
        access.focusedFieldOf[targetPid] = field;
        FakeAccessibilityAccess::Field& target = access.fields[field];
        target.text = QStringLiteral("hello world");
        target.selection = {0, 5};
        target.frame = QRect((QPointF(deviceField) / targetScale).toPoint(), QSize(300, 20));
        target.extentsScale = measured ? std::optional(targetScale) : std::nullopt;
        target.window = deviceWindow;
        const QRect reported = FakeAccessibilityAccess::characterBox(target, target.selection);
        deviceSelection = QRectF(QPointF(reported.topLeft()) * targetScale, QSizeF(reported.size()) * targetScale);
    }

    FocusSnapshot snapshot()
    {
        QCoro::Task<std::optional<FocusSnapshot>> task = textIO.snapshot();
        EXPECT_TRUE(test::finishes(task));
        return QCoro::waitFor(std::move(task)).value_or(FocusSnapshot());
    }

    // The panel's content on the X server, in device pixels from the top left.
    QRectF device(const FloatingPanel& panel) const
    {
        const QRectF global = PanelPlacement::flipped(controller.contentFrame(panel), screens.height);
        return QRectF(global.topLeft() * m_ratio, global.size() * m_ratio);
    }

    QRectF deviceSelection; // where the target has it, in device pixels; the caret is at its end
    FakeAccessibilityAccess access;
    FakeClipboard clipboard;
    FakeClipboard primary;
    FakeKeySynthesizer keys;
    Pasteboard pasteboard {clipboard, primary, keys};
    OwnTextField own {QStringLiteral("ondrila")};
    FakeScreenGeometry screens;
    TextIO textIO {access, pasteboard, keys, own, screens};

    FakePanelWindowSystem windows;
    FakeMouseDownMonitor mouseDowns;
    test::ClockSleeper sleeper;
    HUDModel hud;
    QuickActionsModel quickActions;
    ResultModel result;
    PanelController controller {hud, quickActions, result,
                                PanelController::Services {windows, screens, mouseDowns, sleeper.function(),
                                                           sleeper.clock}};

private:
    qreal m_ratio;
};

TEST(ScaledPlacementTest, PanelsStandBesideAndClearOfTheTargetsTextAtEveryScale)
{
    struct Row {
        const char* name;
        qreal ratio;       // the program's
        qreal targetScale; // device pixels per unit of what the target reports
        bool measured = true;
    };
    const Row rows[] = {
        {"both at 100%", 1, 1},
        {"logical target at 150%", 1.5, 1.5},
        {"device-pixel target beside the program at 150%", 1.5, 1},
        {"logical target at 200%", 2, 2},
        {"device-pixel target beside the program at 200%", 2, 1},
        {"target at 200% beside the program at 100%", 1, 2},
        {"unmeasured target at 200% beside the program at 100%", 1, 2, false},
        {"unmeasured device-pixel target beside the program at 150%", 1.5, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScaledPlacement chain(row.ratio, row.targetScale, row.measured);
        const FocusSnapshot snapshot = chain.snapshot();
        ASSERT_TRUE(snapshot.selectionBounds);
        ASSERT_TRUE(snapshot.caretBounds);
        const QRectF selection = chain.deviceSelection;
        const qreal r = row.ratio;

        // The pill: 4 points right of the selection, its centre on the selection's top edge.
        chain.controller.showPill(QRectF(*snapshot.selectionBounds));
        ASSERT_TRUE(chain.controller.pillPanel().isVisible());
        const QRectF pill = chain.device(chain.controller.pillPanel());
        EXPECT_NEAR(pill.left(), selection.right() + 4 * r, 2);
        EXPECT_NEAR(pill.center().y(), selection.top(), 2);

        // The popover: 8 points below the selection or above it, left-aligned with it.
        chain.controller.showQuickActions(QRectF(*snapshot.selectionBounds));
        const QRectF popover = chain.device(chain.controller.quickActionsPanel());
        EXPECT_NEAR(popover.left(), selection.left(), 2);
        const bool below = std::abs(popover.top() - (selection.bottom() + 8 * r)) <= 2;
        const bool above = std::abs(popover.bottom() - (selection.top() - 8 * r)) <= 2;
        EXPECT_TRUE(below || above) << "the popover stands from " << popover.top() << " to " << popover.bottom()
                                    << ", the selection from " << selection.top() << " to " << selection.bottom();

        // A click in the popover keeps it; one beside it dismisses it.
        int dismissals = 0;
        chain.controller.onDismiss = [&dismissals] { ++dismissals; };
        chain.mouseDowns.click(popover.center());
        EXPECT_EQ(dismissals, 0);
        chain.mouseDowns.click(QPointF(popover.left() - 5 * r, popover.center().y()));
        EXPECT_EQ(dismissals, 1);
        chain.controller.hide(chain.controller.quickActionsPanel());

        // The HUD and the card, moved up from the bottom to clear the caret.
        chain.controller.showHUD(QRectF(*snapshot.caretBounds));
        EXPECT_LT(chain.device(chain.controller.hudPanel()).bottom(), selection.top()) << "the HUD covers the caret";
        chain.controller.showResult(QRectF(*snapshot.caretBounds));
        EXPECT_LT(chain.device(chain.controller.resultPanel()).bottom(), selection.top()) << "the card covers the caret";
    }
}

} // namespace
} // namespace ondrila
