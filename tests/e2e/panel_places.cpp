#include "tests/e2e/panel_places.h"

#include "app/panels/panel_controller.h"
#include "app/panels/panel_placement.h"
#include "tests/e2e/desktop_scale.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ondrila::e2e {
namespace {

std::string describe(const QRectF& rect)
{
    std::ostringstream text;
    text << '(' << rect.x() << ", " << rect.y() << ") " << rect.width() << 'x' << rect.height();
    return text.str();
}

testing::AssertionResult placed(bool holds, const char* what, const QRectF& content, const QRect& text)
{
    if (holds)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << what << ": the content stands at " << describe(content) << ", the text at "
                                       << describe(QRectF(text));
}

// The monitor that holds the text's centre, in device pixels; the text itself where none does.
QRect monitorOf(const QRect& text)
{
    for (const QRect& monitor : monitorsInDevicePixels()) {
        if (monitor.contains(text.center()))
            return monitor;
    }
    return text;
}

} // namespace

QRectF PanelPlaces::content(const QRect& frame, qreal margin, qreal scale)
{
    return QRectF(frame).marginsRemoved(QMarginsF(margin, margin, margin, margin) * scale);
}

testing::AssertionResult PanelPlaces::pillBeside(const QRect& pillFrame, const QRect& selection, qreal scale)
{
    const QRectF pill = content(pillFrame, PanelController::pillMargin, scale);
    const qreal right = selection.x() + selection.width();
    const bool beside = pill.left() >= right - slack * scale && pill.left() <= right + (4 + slack) * scale
                        && std::abs(pill.center().y() - selection.y()) <= slack * scale;
    return placed(beside, "the pill is not beside the selection", pill, selection);
}

testing::AssertionResult PanelPlaces::popoverBeside(const QRect& popoverFrame, const QRect& selection, qreal scale)
{
    const QRectF popover = content(popoverFrame, PanelController::margin, scale);
    const qreal gap = PanelController::quickActionsGap * scale;
    const qreal bottom = selection.y() + selection.height();
    const bool below = std::abs(popover.top() - (bottom + gap)) <= slack * scale;
    const bool overIt = std::abs(popover.bottom() - (selection.y() - gap)) <= slack * scale;
    // Left-aligned with the selection, unless the screen's edges moved it: to the left at its
    // right edge, or to the inset from the left edge where the selection starts nearer to it.
    const qreal inset = PanelPlacement::inset * scale;
    const qreal leftmost = std::max<qreal>(selection.x(), monitorOf(selection).x() + inset);
    const bool spans = popover.left() <= leftmost + slack * scale
                       && popover.right() >= selection.x() + selection.width() - slack * scale;
    return placed(spans && (below || overIt), "the popover is not beside the selection", popover, selection);
}

testing::AssertionResult PanelPlaces::above(const QRect& frame, const QRect& caret, qreal scale)
{
    const QRectF panel = content(frame, PanelController::margin, scale);
    return placed(panel.bottom() <= caret.y(), "the panel covers the caret", panel, caret);
}

} // namespace ondrila::e2e
