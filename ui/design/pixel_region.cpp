#include "ui/design/pixel_region.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ondrila {

namespace {

struct Crossing {
    qreal x;
    int direction; // +1 where the edge goes down, -1 where it goes up
};

// Where the closed polygons cross the horizontal line at y, sorted left to right.
std::vector<Crossing> crossings(const QList<QPolygonF>& polygons, qreal y)
{
    std::vector<Crossing> result;
    for (const QPolygonF& polygon : polygons) {
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF& from = polygon[i];
            const QPointF& to = polygon[(i + 1) % polygon.size()];
            if (from.y() == to.y() || y < std::min(from.y(), to.y()) || y >= std::max(from.y(), to.y()))
                continue;
            const qreal x = from.x() + (y - from.y()) * (to.x() - from.x()) / (to.y() - from.y());
            result.push_back({x, to.y() > from.y() ? 1 : -1});
        }
    }
    std::sort(result.begin(), result.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    return result;
}

// The runs of pixels on row y whose centres lie inside the polygons, as one-pixel-high rectangles.
std::vector<QRect> rowRuns(const QList<QPolygonF>& polygons, Qt::FillRule rule, int y)
{
    std::vector<QRect> runs;
    int winding = 0;
    qreal start = 0;
    const auto inside = [rule](int w) { return rule == Qt::WindingFill ? w != 0 : (w & 1) != 0; };
    for (const Crossing& crossing : crossings(polygons, y + 0.5)) {
        const bool was = inside(winding);
        winding += crossing.direction;
        if (!was && inside(winding)) {
            start = crossing.x;
        } else if (was && !inside(winding)) {
            // Pixel x is inside when its centre x + 0.5 lies in [start, end).
            const int first = int(std::ceil(start - 0.5));
            const int last = int(std::ceil(crossing.x - 0.5)) - 1;
            if (last < first)
                continue;
            if (!runs.empty() && runs.back().right() + 1 >= first)
                runs.back().setRight(std::max(runs.back().right(), last));
            else
                runs.push_back(QRect(first, y, last - first + 1, 1));
        }
    }
    return runs;
}

bool sameColumns(const std::vector<QRect>& a, const std::vector<QRect>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const QRect& p, const QRect& q) {
        return p.left() == q.left() && p.right() == q.right();
    });
}

} // namespace

QRegion pixelRegion(const QPainterPath& path, qreal ratio)
{
    const QTransform scale = QTransform::fromScale(ratio, ratio);
    const QList<QPolygonF> polygons = path.toSubpathPolygons(scale);
    const QRectF bounds = scale.mapRect(path.boundingRect());
    // Rows of the same runs are joined into bands, as a region keeps them.
    std::vector<QRect> rects;
    std::vector<QRect> band;
    for (int y = int(std::floor(bounds.top())); y < int(std::ceil(bounds.bottom())); ++y) {
        std::vector<QRect> runs = rowRuns(polygons, path.fillRule(), y);
        if (!band.empty() && sameColumns(band, runs) && band.front().bottom() + 1 == y) {
            for (QRect& rect : band)
                rect.setBottom(y);
            continue;
        }
        rects.insert(rects.end(), band.begin(), band.end());
        band = std::move(runs);
    }
    rects.insert(rects.end(), band.begin(), band.end());
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

} // namespace ondrila
