#include "ui/design/preview_support.h"

#include "ui/design/glass_look.h"
#include "ui/design/view_environment.h"

#include "tests/ui/support/render.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(PreviewSupportTest, EachVariantSetsAppearanceAndTransparency)
{
    struct Row {
        OndrilaPreviewVariant variant;
        Appearance appearance;
        bool reduced;
    };
    const std::vector<Row> rows {
        {OndrilaPreviewVariant::light, Appearance::light, false},
        {OndrilaPreviewVariant::dark, Appearance::dark, false},
        {OndrilaPreviewVariant::reduceTransparency, Appearance::light, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.variant));
        auto* content = new QLabel(QStringLiteral("Glass"));
        const std::unique_ptr<OndrilaPreviewBackdrop> backdrop(previewVariant(content, row.variant, 16));
        EXPECT_EQ(appearanceOf(*content), row.appearance);
        const ViewEnvironment environment = viewEnvironment(*content);
        EXPECT_EQ(environment.reduceTransparency, row.reduced);
        EXPECT_EQ(environment.forcedReduceTransparency, row.reduced);
        EXPECT_EQ(glassLook(environment), row.reduced ? GlassLook::opaque : GlassLook::material);

        backdrop->resize(backdrop->sizeHint());
        backdrop->show();
        EXPECT_EQ(content->geometry().topLeft(), QPoint(16, 16));
    }
}

TEST(PreviewSupportTest, BackdropGradientAndBars)
{
    const auto dark = OndrilaPreviewBackdrop::gradient(true);
    EXPECT_GT(dark.from.blueF(), dark.from.redF()); // a dark blue
    EXPECT_GT(dark.to.redF(), dark.to.greenF()); // to a dark violet
    EXPECT_LT(dark.to.lightnessF(), 0.3);
    const auto light = OndrilaPreviewBackdrop::gradient(false);
    EXPECT_EQ(light.from, QColor::fromRgbF(0.86f, 0.91f, 1.00f));
    EXPECT_EQ(light.to, QColor::fromRgbF(1.00f, 0.89f, 0.85f));

    const std::vector<int> widths {180, 320, 320, 180, 320, 320, 180, 320};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(OndrilaPreviewBackdrop::barWidth(row), widths[std::size_t(row)]);

    // The first bar, 20 from the corner, darkens the gradient under it.
    OndrilaPreviewBackdrop backdrop;
    const QImage image = test::render(backdrop, {Appearance::light, false, false, QSize(400, 200)});
    EXPECT_LT(test::pixelAt(image, QPoint(30, 23)).lightness(), test::pixelAt(image, QPoint(30, 17)).lightness());
    EXPECT_EQ(test::pixelAt(image, QPoint(0, 0)).rgb(), light.from.rgb());
}

} // namespace
} // namespace ondrila
