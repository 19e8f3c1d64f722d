#include "ui/design/key_cap.h"

#include "tests/ui/support/render.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Size = KeyCap::Size;

const char* sizeName(Size size)
{
    switch (size) {
    case Size::small:
        return "small";
    case Size::regular:
        return "regular";
    case Size::large:
        return "large";
    }
    return "";
}

TEST(KeyCapTest, MetricsBySize)
{
    struct Row {
        Size size;
        qreal radius;
        int font;
        qreal horizontal, vertical, minWidth;
    };
    const std::vector<Row> rows {
        {Size::small, 5, 10, 5, 1, 18},
        {Size::regular, 7, 12, 8, 4, 30},
        {Size::large, 10, 15, 12, 7, 44},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(sizeName(row.size));
        const KeyCap::Metrics m = KeyCap::metrics(row.size);
        EXPECT_EQ(m.radius, row.radius);
        EXPECT_EQ(m.fontPixelSize, row.font);
        EXPECT_EQ(m.horizontal, row.horizontal);
        EXPECT_EQ(m.vertical, row.vertical);
        EXPECT_EQ(m.minWidth, row.minWidth);
    }
}

TEST(KeyCapTest, NeverNarrowerThanItsMinimumWidthAndWiderForLongLabels)
{
    for (Size size : {Size::small, Size::regular, Size::large}) {
        SCOPED_TRACE(sizeName(size));
        const KeyCap shortCap({QStringLiteral("."), false, ActionTheme::dictate, size});
        EXPECT_EQ(shortCap.sizeHint().width(), KeyCap::metrics(size).minWidth);
        const KeyCap emptyCap({QString(), false, ActionTheme::dictate, size});
        EXPECT_EQ(emptyCap.sizeHint().width(), KeyCap::metrics(size).minWidth);
        const KeyCap longCap({QStringLiteral("Right Ctrl + Space"), false, ActionTheme::dictate, size});
        EXPECT_GT(longCap.sizeHint().width(), KeyCap::metrics(size).minWidth);
    }
}

// Renders each size resting and active: a resting key is filled with the resting fill, an active
// one with the theme's tint; the corners stay clear.
TEST(KeyCapTest, RendersRestingAndActiveInEverySize)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        for (Size size : {Size::small, Size::regular, Size::large}) {
            for (bool active : {false, true}) {
                SCOPED_TRACE(testing::Message() << sizeName(size) << (active ? " active" : " resting")
                                                << (appearance == Appearance::dark ? " dark" : " light"));
                KeyCap cap({QStringLiteral("Fn"), active, ActionTheme::edit, size});
                test::RenderOptions options;
                options.appearance = appearance;
                const QImage image = test::render(cap, options);
                ASSERT_EQ(image.size(), cap.sizeHint());

                // Left of the label, inside the border, on the key's vertical middle.
                const QPoint inside(3, image.height() / 2);
                const QColor expected = active ? ActionTheme::edit.tint.resolved(appearance)
                                               : OndrilaColor::fill.resolved(appearance);
                const QColor drawn = test::pixelAt(image, inside);
                EXPECT_EQ(drawn.alpha(), expected.alpha());
                if (active) {
                    EXPECT_EQ(drawn.rgb(), expected.rgb());
                }
                EXPECT_EQ(test::pixelAt(image, QPoint(0, 0)).alpha(), 0);
            }
        }
    }
}

TEST(KeyCapTest, AnActiveKeyShrinksUnlessMotionIsReduced)
{
    QWidget window;
    auto* cap = new KeyCap({QStringLiteral("Fn"), true, ActionTheme::dictate, Size::regular}, &window);
    EXPECT_DOUBLE_EQ(cap->scale(), 0.94);

    ViewEnvironment environment;
    environment.reduceMotion = true;
    setViewEnvironment(window, environment);
    cap->setData({QStringLiteral("Fn"), false, ActionTheme::dictate, Size::regular});
    cap->setData({QStringLiteral("Fn"), true, ActionTheme::dictate, Size::regular});
    EXPECT_DOUBLE_EQ(cap->scale(), 1.0);
}

TEST(KeyCapTest, TellsAssistiveTechnologiesItsNameAndWhetherItIsPressed)
{
    KeyCap cap({QStringLiteral("Fn"), false, ActionTheme::dictate, Size::small});
    EXPECT_EQ(cap.accessibleName(), QStringLiteral("Fn key"));
    EXPECT_EQ(cap.accessibleDescription(), QString());

    cap.setData({QString(), true, ActionTheme::dictate, Size::small});
    EXPECT_EQ(cap.accessibleName(), QStringLiteral(" key"));
    EXPECT_EQ(cap.accessibleDescription(), QStringLiteral("Pressed"));
}

} // namespace
} // namespace ondrila
