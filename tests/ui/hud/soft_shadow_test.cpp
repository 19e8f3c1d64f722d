#include "ui/hud/soft_shadow.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ondrila {
namespace {

struct Placement {
    QPointF translation; // of the painter
    QRectF rect;
    RoundedShape shape;
};

// The largest difference of any channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(left[x]) - qRed(right[x])),
                                std::abs(qGreen(left[x]) - qGreen(right[x])),
                                std::abs(qBlue(left[x]) - qBlue(right[x])),
                                std::abs(qAlpha(left[x]) - qAlpha(right[x]))});
        }
    }
    return largest;
}

QImage shadow(const Placement& placement, qreal painterOpacity)
{
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setOpacity(painterOpacity);
    painter.translate(placement.translation);
    paintShadow(painter, placement.shape, placement.rect, 0.3, 12, QPointF(0, 6));
    return image;
}

// A shadow kept as a picture lands where the one drawn ring by ring does, at any position within
// a pixel and under a moved painter. (Under a painter's opacity the rings are always drawn; one
// this close to 1 changes no channel by more than a step.)
TEST(SoftShadowTest, AKeptShadowMatchesTheRingsDrawnInPlace)
{
    const Placement placements[] = {
        {{}, {30, 20, 90, 50}, RoundedShape::rounded(12)},
        {{}, {30.5, 20.25, 90, 50}, RoundedShape::rounded(12)},
        {{7.75, 3.5}, {30, 20, 90.5, 50}, RoundedShape::rounded(12)},
        {{-4, 2}, {34.3, 18.6, 80, 40}, RoundedShape::capsule()},
    };
    for (const Placement& placement : placements) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3,%4").arg(placement.translation.x()).arg(placement.translation.y())
                         .arg(placement.rect.x()).arg(placement.rect.y()).toStdString());
        const QImage kept = shadow(placement, 1);
        EXPECT_LE(largestDifference(kept, shadow(placement, 0.9999)), 1);
        EXPECT_EQ(shadow(placement, 1), kept) << "drawn again from the kept picture";
    }
}

} // namespace
} // namespace ondrila
