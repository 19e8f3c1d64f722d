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
// A monitor and the target's text on it in device pixels: the selection at the bottom centre,
// where the HUD and the card would cover it unless moved.
const QSize deviceMonitor(2560, 1600);
const QPoint deviceField(1200, 1476);
// The target's window around its field, frame included: at no scale but the target's does the field
// lie inside it.
const QRect deviceWindow(1150, 1400, 800, 180);

// The target: how many device pixels each unit of what it reports covers, about which point, and
// what its window tells of it.
struct Target {
    qreal scale = 1;
    QPoint origin;  // (0, 0) for a toolkit that scales the whole X screen, its monitor's top-left for Qt
    bool measured = true;
    std::optional<qreal> kept;         // measured before of its window at this size
    std::optional<qreal> lastMeasured; // of its application's windows
    std::optional<QRect> window;       // on its monitor; deviceWindow unless set
};

// From what another application reports of its text, through the focus snapshot, to where the
// program's panels stand on the X server: a program at `ratio` beside a target on one monitor of
// `monitors`, side by side from the left, the target on the last.
class ScaledPlacement {
public:
    ScaledPlacement(qreal ratio, const Target& target, int monitors = 1)
    {
        // Qt keeps each monitor's device top-left as its logical top-left.
        qreal height = 0;
        for (int i = 0; i < monitors; ++i) {
            const QRect device(QPoint(i * deviceMonitor.width(), 0), deviceMonitor);
            m_monitors.push_back({device, QPointF(device.topLeft()), ratio});
            height = std::max(height, deviceMonitor.height() / ratio);
        }
        screens.monitors = m_monitors;
        for (const MonitorLayout::Monitor& monitor : m_monitors) {
            const QRectF logical(monitor.logicalTopLeft, QSizeF(monitor.device.size()) / ratio);
            const QRectF frame = PanelPlacement::flipped(logical, height);
            screens.screenList.push_back({frame, frame});
        }
        screens.height = height;
        screens.ratio = ratio;
        screens.pointerAt = QPointF(10, 10);

        const QPoint onMonitor = m_monitors.back().device.topLeft();
        const auto units = [&](QPointF device) {
            const QPointF origin(target.origin);
            return (origin + (device - origin) / target.scale).toPoint();
        };
        access.focused = FocusedApplication {targetPid, QStringLiteral("editor"), QStringLiteral("editor")};
        access.focusedFieldOf[targetPid] = field;
        FakeAccessibilityAccess::Field& reported = access.fields[field];
        reported.text = QStringLiteral("hello world");
        reported.selection = {0, 5};
        reported.frame = QRect(units(QPointF(deviceField + onMonitor)), QSize(300, 20));
        reported.extentsScale = target.measured ? std::optional(target.scale) : std::nullopt;
        reported.extentsOrigin = target.origin;
        reported.keptScale = target.kept;
        reported.lastMeasured = target.lastMeasured;
        reported.window = target.window.value_or(deviceWindow).translated(onMonitor);
        const QRect box = FakeAccessibilityAccess::characterBox(reported, reported.selection);
        const QPointF origin(target.origin);
        deviceSelection = QRectF(origin + (QPointF(box.topLeft()) - origin) * target.scale, QSizeF(box.size()) * target.scale);
    }

    FocusSnapshot snapshot()
    {
        QCoro::Task<std::optional<FocusSnapshot>> task = textIO.snapshot();
        EXPECT_TRUE(test::finishes(task));
        return QCoro::waitFor(std::move(task)).value_or(FocusSnapshot());
    }

    // The panel's content on the X server, in device pixels from the top left: Qt places a window
    // by the monitor that holds its centre.
    QRectF device(const FloatingPanel& panel) const
    {
        const QRectF global = PanelPlacement::flipped(controller.contentFrame(panel), screens.height);
        for (const MonitorLayout::Monitor& monitor : m_monitors) {
            const QRectF logical(monitor.logicalTopLeft, QSizeF(monitor.device.size()) / monitor.ratio);
            if (logical.contains(global.center()))
                return QRectF(QPointF(monitor.device.topLeft()) + (global.topLeft() - logical.topLeft()) * monitor.ratio,
                              global.size() * monitor.ratio);
        }
        ADD_FAILURE() << "the panel stands on no monitor";
        return {};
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
    std::vector<MonitorLayout::Monitor> m_monitors;
};

TEST(ScaledPlacementTest, PanelsStandBesideAndClearOfTheTargetsTextAtEveryScale)
{
    struct Row {
        const char* name;
        qreal ratio; // the program's
        Target target;
        int monitors = 1;
    };
    const QPoint rightMonitor(deviceMonitor.width(), 0);
    const QRect maximized(QPoint(), deviceMonitor);
    // A window whose text view fits it at 200%, the selection below its bottom.
    const QRect aboveTheSelection(200, 200, 1600, 1200);
    const Row rows[] = {
        {"both at 100%", 1, {1}},
        {"logical target at 150%", 1.5, {1.5}},
        {"device-pixel target beside the program at 150%", 1.5, {1}},
        {"logical target at 200%", 2, {2}},
        {"device-pixel target beside the program at 200%", 2, {1}},
        {"target at 200% beside the program at 100%", 1, {2}},
        {"unmeasured target at 200% beside the program at 100%", 1, {2, {}, false}},
        {"unmeasured device-pixel target beside the program at 150%", 1.5, {1, {}, false}},
        {"GTK at 200% on the right monitor, the program at 200%", 2, {2}, 2},
        {"Qt at 200% on the right monitor, the program at 200%", 2, {2, rightMonitor}, 2},
        {"GTK at 200% on the right monitor, the program at 100%", 1, {2}, 2},
        {"Qt at 200% on the right monitor, the program at 100%", 1, {2, rightMonitor}, 2},
        {"device pixels on the right monitor, the program at 200%", 2, {1}, 2},
        {"a scale kept of a window that went from 100% to 200% at its size", 1, {2, {}, true, 1}},
        {"unmeasured, maximized at 200% beside the program at 100%, as its windows measured last", 1,
         {2, {}, false, std::nullopt, 2, maximized}},
        {"unmeasured at the program's 200%, the selection past the window's bottom", 2,
         {2, {}, false, std::nullopt, std::nullopt, aboveTheSelection}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScaledPlacement chain(row.ratio, row.target, row.monitors);
        const FocusSnapshot snapshot = chain.snapshot();
        ASSERT_TRUE(snapshot.selectionBounds);
        ASSERT_TRUE(snapshot.caretBounds);
        const QRectF selection = chain.deviceSelection;
        const qreal r = row.ratio;

        // The pill: 4 points right of the selection, its centre on the selection's top edge.
        chain.controller.showPill(QRectF(*snapshot.selectionBounds));
        if (!chain.controller.pillPanel().isVisible()) {
            ADD_FAILURE() << "no pill: its anchor lies off every screen";
            continue;
        }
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
