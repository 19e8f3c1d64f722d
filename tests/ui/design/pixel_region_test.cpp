#include "ui/design/pixel_region.h"

#include "ui/hud/quick_actions_popover.h"
#include "ui/hud/selection_pill.h"

#include "tests/ui/support/render.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ondrila {
namespace {

// The widget drawn as a window at the device pixel ratio draws it: one image pixel a device pixel.
QImage renderAt(QWidget& widget, qreal ratio)
{
    test::applyRenderOptions(widget);
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The least opaque pixel of the image inside the region.
int leastAlphaIn(const QImage& image, const QRegion& region)
{
    int least = 255;
    for (const QRect& rect : region)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                least = std::min(least, image.valid(x, y) ? qAlpha(image.pixel(x, y)) : 0);
    return least;
}

// Fault mended: the cut was made in logical pixels and scaled up, so at 150% and 200% it kept
// device pixels at rounded edges that the drawing leaves transparent, and they showed black.
TEST(PixelRegionTest, AViewsCutKeepsOnlyWhatItDrawsAtEachRatio)
{
    struct View {
        const char* name;
        std::function<QWidget*()> make;
        std::function<QPainterPath(QWidget&)> shape;
    };
    const View views[] = {
        {"popover", [] { return new QuickActionsPopover({}, {}); },
         [](QWidget& w) { return static_cast<QuickActionsPopover&>(w).shape(); }},
        {"pill", [] { return new SelectionPill({}); },
         [](QWidget& w) { return static_cast<SelectionPill&>(w).shape(); }},
    };
    for (const View& view : views) {
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << view.name << " at " << ratio);
            const std::unique_ptr<QWidget> widget(view.make());
            const QImage drawn = renderAt(*widget, ratio);
            const QRegion cut = pixelRegion(view.shape(*widget), ratio);
            ASSERT_FALSE(cut.isEmpty());
            // Every device pixel kept is at least half covered by the drawing.
            EXPECT_GE(leastAlphaIn(drawn, cut), 100);
            // And nothing wholly drawn is cut away.
            QRegion opaque;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (qAlpha(drawn.pixel(x, y)) == 255)
                        opaque += QRect(x, y, 1, 1);
            EXPECT_TRUE(opaque.subtracted(cut).isEmpty());
            if (ratio == 2) {
                EXPECT_TRUE(cut != QTransform::fromScale(2, 2).map(pixelRegion(view.shape(*widget), 1)))
                    << "the cut at 200% is the one at 100% doubled";
            }
        }
    }
}

} // namespace
} // namespace ondrila
