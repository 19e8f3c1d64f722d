#include "ui/design/glass_look.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/view_environment.h"

#include "tests/ui/support/render.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(GlassLookTest, DecisionTable)
{
    struct Row {
        bool system, forced, compositing;
        GlassLook look;
    };
    const std::vector<Row> rows {
        {false, false, true, GlassLook::material},
        {true, false, true, GlassLook::opaque},
        {false, true, true, GlassLook::opaque},
        {true, true, true, GlassLook::opaque},
        {false, false, false, GlassLook::opaque},
        {true, true, false, GlassLook::opaque},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "system " << row.system << ", forced " << row.forced
                                        << ", compositing " << row.compositing);
        EXPECT_EQ(glassLook(row.system, row.forced, row.compositing), row.look);
    }
}

TEST(GlassLookTest, LayersOfEachLook)
{
    const QColor tint(0xFF6900);
    const GlassPaint opaque = glassPaint(GlassLook::opaque, Appearance::dark, tint);
    EXPECT_EQ(opaque.fill, OndrilaColor::glassFallback.resolved(Appearance::dark));
    ASSERT_TRUE(opaque.tintFill);
    EXPECT_NEAR(opaque.tintFill->alphaF(), 0.18, 1e-4);
    EXPECT_EQ(opaque.outline, OndrilaColor::stroke.resolved(Appearance::dark));
    EXPECT_EQ(opaque.outlineWidth, 1);

    const GlassPaint material = glassPaint(GlassLook::material, Appearance::light, tint);
    EXPECT_LT(material.fill.alphaF(), 1);
    ASSERT_TRUE(material.tintFill);
    EXPECT_NEAR(material.tintFill->alphaF(), 0.3, 1e-4);
    EXPECT_EQ(material.outline, OndrilaColor::stroke.resolved(Appearance::light));
    EXPECT_EQ(material.outlineWidth, 0.5);

    EXPECT_FALSE(glassPaint(GlassLook::material, Appearance::light).tintFill);
}

// A surface drawn on glass, the way panel views draw their background.
class GlassSurface : public QWidget {
public:
    QSize sizeHint() const override { return QSize(120, 60); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 16, 16);
        paintGlass(painter, shape, glassPaint(glassLook(viewEnvironment(*this)), appearanceOf(*this)));
    }
};

TEST(GlassLookTest, TheOpaqueLookShowsTheFallbackColourAtItsCentre)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        GlassSurface surface;
        test::RenderOptions options;
        options.appearance = appearance;
        options.reduceTransparency = true;
        const QImage image = test::render(surface, options);
        EXPECT_EQ(test::pixelAt(image), OndrilaColor::glassFallback.resolved(appearance));
    }
}

TEST(GlassLookTest, TheMaterialLookIsTranslucent)
{
    GlassSurface surface;
    const QImage image = test::render(surface);
    EXPECT_LT(test::pixelAt(image).alpha(), 255);
    EXPECT_GT(test::pixelAt(image).alpha(), 0);
}

TEST(GlassLookTest, WithoutACompositorTheLookIsOpaque)
{
    QWidget window;
    ViewEnvironment environment;
    environment.compositing = false;
    setViewEnvironment(window, environment);
    auto* surface = new GlassSurface;
    surface->setParent(&window);
    EXPECT_EQ(glassLook(viewEnvironment(*surface)), GlassLook::opaque);
}

} // namespace
} // namespace ondrila
