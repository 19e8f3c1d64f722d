#include "app/panels/panel_placement.h"

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

qreal minX(const QRectF& r) { return r.x(); }
qreal maxX(const QRectF& r) { return r.x() + r.width(); }
qreal minY(const QRectF& r) { return r.y(); }
qreal maxY(const QRectF& r) { return r.y() + r.height(); }

QRectF grown(const QRectF& r, qreal dx, qreal dy)
{
    return QRectF(r.x() - dx, r.y() - dy, r.width() + 2 * dx, r.height() + 2 * dy);
}

} // namespace

bool PanelPlacement::intersects(const QRectF& a, const QRectF& b)
{
    return minX(a) < maxX(b) && minX(b) < maxX(a) && minY(a) < maxY(b) && minY(b) < maxY(a);
}

QRectF PanelPlacement::flipped(const QRectF& rect, qreal screenMaxY)
{
    return QRectF(rect.x(), screenMaxY - maxY(rect), rect.width(), rect.height());
}

bool PanelPlacement::isPlausible(const QRectF& rect, const std::vector<QRectF>& screens)
{
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width())
        || !std::isfinite(rect.height()))
        return false;
    if (!(rect.height() > 0) || !(rect.width() >= 0) || !(rect.height() < 2000))
        return false;
    const QRectF near = grown(rect, 1, 1);
    return std::any_of(screens.begin(), screens.end(), [&](const QRectF& screen) {
        return intersects(grown(screen, 10, 10), near);
    });
}

std::optional<std::size_t> PanelPlacement::bestScreen(const QRectF& anchor,
                                                      const std::vector<QRectF>& screens)
{
    if (screens.empty())
        return std::nullopt;

    std::size_t best = 0;
    qreal bestScore = -1;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        qreal score = 0;
        if (intersects(screens[i], anchor)) {
            const qreal width = std::min(maxX(screens[i]), maxX(anchor))
                                - std::max(minX(screens[i]), minX(anchor));
            const qreal height = std::min(maxY(screens[i]), maxY(anchor))
                                 - std::max(minY(screens[i]), minY(anchor));
            score = width * std::max<qreal>(height, 1);
        }
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (bestScore > 0)
        return best;

    const qreal x = anchor.x() + anchor.width() / 2;
    const qreal y = anchor.y() + anchor.height() / 2;
    qreal nearest = -1;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const QRectF& s = screens[i];
        const qreal dx = std::max({minX(s) - x, qreal(0), x - maxX(s)});
        const qreal dy = std::max({minY(s) - y, qreal(0), y - maxY(s)});
        const qreal distance = dx * dx + dy * dy;
        if (nearest < 0 || distance < nearest) {
            best = i;
            nearest = distance;
        }
    }
    return best;
}

QRectF PanelPlacement::below(const QRectF& anchor, QSizeF size, qreal gap, const QRectF& visibleFrame)
{
    qreal y = minY(anchor) - gap - size.height();
    if (y < minY(visibleFrame) + inset)
        y = maxY(anchor) + gap;
    return clamp(QRectF(QPointF(minX(anchor), y), size), visibleFrame);
}

QRectF PanelPlacement::centeredAbove(QSizeF size, qreal gap, const std::optional<QRectF>& obstacle,
                                     const QRectF& visibleFrame)
{
    const qreal x = visibleFrame.x() + visibleFrame.width() / 2 - size.width() / 2;
    qreal y = minY(visibleFrame) + gap;
    if (obstacle && intersects(grown(QRectF(QPointF(x, y), size), 0, 12), *obstacle)) {
        y = maxY(*obstacle) + 16;
        if (y + size.height() > maxY(visibleFrame) - inset)
            y = minY(*obstacle) - 16 - size.height();
    }
    return clamp(QRectF(QPointF(x, y), size), visibleFrame);
}

QRectF PanelPlacement::centered(const QRectF& anchor, QSizeF size, const QRectF& visibleFrame)
{
    const qreal x = anchor.x() + anchor.width() / 2 - size.width() / 2;
    return clamp(QRectF(QPointF(x, minY(anchor)), size), visibleFrame);
}

QRectF PanelPlacement::beside(const QRectF& anchor, QSizeF size, const QRectF& visibleFrame)
{
    const QPointF origin(maxX(anchor) + 4, maxY(anchor) - size.height() / 2);
    return clamp(QRectF(origin, size), visibleFrame);
}

QRectF PanelPlacement::clamp(const QRectF& rect, const QRectF& visibleFrame)
{
    qreal x = std::max(minX(rect), minX(visibleFrame) + inset);
    x = std::min(maxX(visibleFrame) - inset - rect.width(), x);
    qreal y = std::max(minY(rect), minY(visibleFrame) + inset);
    y = std::min(maxY(visibleFrame) - inset - rect.height(), y);
    return QRectF(QPointF(x, y), rect.size());
}

} // namespace ondrila
