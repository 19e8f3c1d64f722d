#include "ui/design/ondrila_color.h"
#include "ui/design/ondrila_palette.h"
#include "ui/design/ondrila_radius.h"
#include "ui/design/ondrila_spacing.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

struct TokenRow {
    const char* name;
    DynamicColor color;
    QColor light;
    QColor dark;
};

QColor translucent(Qt::GlobalColor base, qreal alpha)
{
    QColor color(base);
    color.setAlphaF(alpha);
    return color;
}

TEST(OndrilaColorTest, ResolvesEachTokenPerAppearance)
{
    const std::vector<TokenRow> rows {
        {"ink", OndrilaColor::ink, QColor(0x0A0A0A), QColor(0xFFFFFF)},
        {"onInk", OndrilaColor::onInk, QColor(0xFFFFFF), QColor(0x0A0A0A)},
        {"teal", OndrilaColor::teal, QColor(0x0F8F7E), QColor(0x2BB5A3)},
        {"onTeal", OndrilaColor::onTeal, QColor(0xFFFFFF), QColor(0x0A0A0A)},
        {"orange", OndrilaColor::orange, QColor(0xFF6900), QColor(0xFF6900)},
        {"onOrange", OndrilaColor::onOrange, QColor(0x0A0A0A), QColor(0x0A0A0A)},
        {"green", OndrilaColor::green, QColor(0x15803D), QColor(0x4ADE80)},
        {"amber", OndrilaColor::amber, QColor(0xB45309), QColor(0xFBBF24)},
        {"blue", OndrilaColor::blue, QColor(0x007AFF), QColor(0x0A84FF)},
        {"card", OndrilaColor::card, QColor(0xFFFFFF), QColor(0x1A1A1A)},
        {"surface", OndrilaColor::surface, QColor(0xFFFFFF), QColor(0x111111)},
        {"surfaceSecondary", OndrilaColor::surfaceSecondary, QColor(0xF7F7F7), QColor(0x151515)},
        {"canvas", OndrilaColor::canvas, QColor(0xEDEDEA), QColor(0x161616)},
        {"glassFallback", OndrilaColor::glassFallback, QColor(0xF5F5F7), QColor(0x1E1E1E)},
        {"fill", OndrilaColor::fill, translucent(Qt::black, 0.07), translucent(Qt::white, 0.09)},
        {"fillHover", OndrilaColor::fillHover, translucent(Qt::black, 0.05), translucent(Qt::white, 0.06)},
        {"fillSelected", OndrilaColor::fillSelected, translucent(Qt::black, 0.08),
         translucent(Qt::white, 0.10)},
        {"fillPressed", OndrilaColor::fillPressed, translucent(Qt::black, 0.13),
         translucent(Qt::white, 0.16)},
        {"stroke", OndrilaColor::stroke, translucent(Qt::black, 0.12), translucent(Qt::white, 0.08)},
    };
    for (const TokenRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QColor light = row.color.resolved(Appearance::light);
        const QColor dark = row.color.resolved(Appearance::dark);
        EXPECT_EQ(light.rgb(), row.light.rgb());
        EXPECT_NEAR(light.alphaF(), row.light.alphaF(), 1e-4);
        EXPECT_EQ(dark.rgb(), row.dark.rgb());
        EXPECT_NEAR(dark.alphaF(), row.dark.alphaF(), 1e-4);
    }
}

TEST(OndrilaColorTest, TextTertiaryIsThePrimaryColourAtALowOpacity)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        const QPalette palette = ondrilaPalette(appearance);
        const QColor tertiary = OndrilaColor::textTertiary(palette);
        EXPECT_EQ(tertiary.rgb(), palette.color(QPalette::WindowText).rgb());
        EXPECT_NEAR(tertiary.alphaF(), 0.35, 1e-3);
    }
}

TEST(OndrilaColorTest, WidgetsDrawInTheAppearanceOfTheirPalette)
{
    EXPECT_EQ(appearanceOf(ondrilaPalette(Appearance::light)), Appearance::light);
    EXPECT_EQ(appearanceOf(ondrilaPalette(Appearance::dark)), Appearance::dark);

    QWidget widget;
    widget.setPalette(ondrilaPalette(Appearance::dark));
    EXPECT_EQ(OndrilaColor::ink.resolved(widget), QColor(0xFFFFFF));
}

TEST(OndrilaScaleTest, SpacingAndRadii)
{
    EXPECT_EQ((std::vector<qreal> {OndrilaSpacing::xs, OndrilaSpacing::s, OndrilaSpacing::m,
                                   OndrilaSpacing::l, OndrilaSpacing::xl, OndrilaSpacing::xxl}),
              (std::vector<qreal> {4, 8, 12, 16, 24, 32}));
    EXPECT_EQ((std::vector<qreal> {OndrilaRadius::small, OndrilaRadius::medium, OndrilaRadius::large}),
              (std::vector<qreal> {12, 16, 20}));
}

} // namespace
} // namespace ondrila
