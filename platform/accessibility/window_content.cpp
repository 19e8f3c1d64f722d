#include "platform/accessibility/window_content.h"

#include <algorithm>
#include <cmath>

namespace ondrila {

std::optional<int> WindowContent::scale(QSize extents, const QRect& client, const QMargins& clientSideFrame)
{
    const QSize visible = client.marginsRemoved(clientSideFrame).size();
    if (extents.isEmpty() || visible.isEmpty())
        return std::nullopt;
    // The narrowest border wins: a small window at scale 2 is not taken for one at 1 in a wide border.
    std::optional<int> best;
    int bestBorder = 0;
    for (int scale = 1; scale <= largestScale; ++scale) {
        const QSize border = visible - extents * scale;
        const int widest = 2 * largestBorder * scale;
        const int wider = std::max(border.width(), border.height());
        if (border.width() >= 0 && border.height() >= 0 && wider <= widest && (!best || wider < bestBorder)) {
            best = scale;
            bestBorder = wider;
        }
    }
    return best;
}

QPointF WindowContent::origin(QSize extents, const QRect& client, const QMargins& clientSideFrame, int scale)
{
    const QRect visible = client.marginsRemoved(clientSideFrame);
    const QSize border = visible.size() - extents * scale;
    const QPointF device = QPointF(visible.topLeft()) + QPointF(border.width(), border.height()) / 2;
    return device / scale;
}

QRect WindowContent::onScreen(const QRect& relative, QPointF origin)
{
    return relative.translated(QPoint(int(std::lround(origin.x())), int(std::lround(origin.y()))));
}

} // namespace ondrila
